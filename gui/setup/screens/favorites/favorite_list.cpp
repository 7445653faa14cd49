#include "gui/setup/screens/favorites/favorite_list.h"

#include <algorithm>

#include "engine/core/lib/status_code.h"
#include "engine/core/variables/damaged_variables.h"
#include "gui/setup/pages/dynamic_lists.h"
#include "gui/setup/pages/engine_pages.h"
#include "gui/setup/pages/question_values.h"
#include "gui/setup/screens/my_favorite.h"
#include "gui/setup/setup_session.h"
#include "platform/base/byte_reader.h"
#include "platform/uefi/variables.h"

namespace {

// The questions that a first start offers, by prompt and form; the prompts are pinned in the forms.
struct DefaultFavorite {
  StringId prompt;
  uint16_t form_id;
};
constexpr DefaultFavorite kDefaultFavorites[] = {
    {2006, kTweakerFormId},
    {2052, kTweakerFormId},
    {1862, kTweakerFormId},
    {1866, kTweakerFormId},
    {1865, kTweakerFormId},
    {1869, kTweakerFormId},
    {1872, kTweakerFormId},
    {1969, kTweakerFormId},
    {195, 10037},
    {527, kAdvancedFormId},
    {3057, kAdvancedFormId},
    {38, kBootFormId},
    {2463, kBootFormId},
    {36, 10089},
    {1795, 10089},
    {1240, kBootFormId},
};

// Room for this many is made at once, so that adding seldom moves the list.
constexpr size_t kRoomToGrow = 100;

bool IsOnOfferedPage(const PageRecord& page) {
  return page.IsLive() && !page.withdrawn && PageFormSetGuid(page) == kMainFormSetGuid &&
         page.form_id != kHiddenFormId && page.form_id != kMenuFormId && !page.controls.empty();
}

bool IsStored() { return MyFavReadStored().has_value(); }

// Looked at once: a stored list is the user's, and takes no defaults.
void LookAtStore(MyFavorite& favorites) {
  if (favorites.MyFavState != MyFavStoreState::kNotLookedAt) return;
  if (IsStored()) {
    favorites.MyFavState = MyFavStoreState::kStored;
    return;
  }
  favorites.MyFavState = MyFavStoreState::kNoneStored;
  favorites.MyFavList.clear();
  favorites.MyFavList.reserve(kRoomToGrow);
  favorites.MyFavListLoaded = true;
}

}  // namespace

MyFavorite& MyFavorites() {
  SessionSlot<MyFavorite>& running = GuiSession().my_favorite;
  return running ? *running : running.emplace();
}

std::optional<std::vector<MyFavEntry>> MyFavParse(ByteView bytes) {
  if (bytes.size() % sizeof(MyFavEntry) != 0) return std::nullopt;
  ByteReader in(bytes);
  std::vector<MyFavEntry> entries;
  entries.reserve(bytes.size() / sizeof(MyFavEntry) + kRoomToGrow);
  while (in.Remaining() > 0) {
    MyFavEntry entry;
    entry.control_key = in.U16();
    entry.list_index = in.U16();
    entry.form_id = in.U16();
    entries.push_back(entry);
  }
  if (!in.Ok()) return std::nullopt;
  return entries;
}

std::optional<std::vector<MyFavEntry>> MyFavReadStored() {
  const std::optional<Bytes> stored = ReadVariable(kMyFavName, kMyFavGuid);
  if (!stored) return std::nullopt;
  std::optional<std::vector<MyFavEntry>> entries = MyFavParse(*stored);
  if (!entries) {
    VarReportDamaged(kMyFavName, "not a list of whole entries, so it is passed over");
  } else if (!std::ranges::all_of(*entries, MyFavFindControl)) {
    VarReportDamaged(kMyFavName, "names questions that these forms lack; they are not shown");
  }
  return entries;
}

MyFavEntry MyFavEntryOf(const ControlRecord& control) {
  const PageRecord* page = PageFind(control.page_id);
  return {control.key, control.list_index, page ? page->form_id : uint16_t{0}};
}

ControlRecord* MyFavFindControl(const MyFavEntry& entry) {
  const PageRecord* page = GuiFindEnginePage(entry.form_id);
  if (!page) return nullptr;
  ControlRecord* control = GuiFindControl(*page, {entry.control_key, entry.list_index});
  return control && !GuiIsListTemplate(*control) ? control : nullptr;
}

bool MyFavAddControl(const ControlRecord& control) {
  MyFavorite& favorites = MyFavorites();
  std::vector<MyFavEntry>& list = favorites.MyFavList;
  const MyFavEntry entry = MyFavEntryOf(control);
  if (std::find(list.begin(), list.end(), entry) != list.end()) return false;
  list.push_back(entry);
  favorites.MyFavListLoaded = true;
  favorites.MyFavTabStale = true;
  return true;
}

bool MyFavRemoveEntry(const ControlRecord& control) {
  MyFavorite& favorites = MyFavorites();
  std::vector<MyFavEntry>& list = favorites.MyFavList;
  const auto found = std::find(list.begin(), list.end(), MyFavEntryOf(control));
  if (found == list.end()) return false;
  list.erase(found);
  favorites.MyFavTabStale = true;
  return true;
}

void MyFavClear() {
  MyFavorite& favorites = MyFavorites();
  favorites.MyFavList.clear();
  favorites.MyFavTabStale = true;
}

void MyFavWriteDeletedAll(bool deleted_all) {
  const uint8_t flag = deleted_all ? 1 : 0;
  const EFI_STATUS status = WriteVariable(kCheckFavDelAllName, kMyFavGuid, kNonVolatileBoot,
                                          ByteView(&flag, sizeof(flag)));
  if (EFI_ERROR(status))
    StatusCodeDebugPrint(DebugLevel::kWarning, "CheckFavDelAll not written: %r\n", status);
}

void MyFavReset() { GuiSession().my_favorite.reset(); }

void MyFavAddDefaults() { MyFavAddDefaults(false); }

void MyFavAddDefaults(bool MyFavForceDefaults) {
  MyFavorite& favorites = MyFavorites();
  for (PageRecord& page : EngineForms().PageTable) {
    if (!IsOnOfferedPage(page)) continue;
    for (const ControlRecord* control : page.controls) {
      if (GuiIsListTemplate(*control)) continue;
      LookAtStore(favorites);
      if (favorites.MyFavState == MyFavStoreState::kStored && !MyFavForceDefaults) return;
      const StringId prompt = GuiControlPromptId(*control);
      const bool is_default =
          std::any_of(std::begin(kDefaultFavorites), std::end(kDefaultFavorites),
                      [&](const DefaultFavorite& pair) {
                        return pair.prompt == prompt && pair.form_id == page.form_id;
                      });
      if (is_default) MyFavAddControl(*control);
    }
  }
}

void MyFavSave() {
  const MyFavorite& favorites = MyFavorites();
  if (!favorites.MyFavListLoaded) return;
  const ByteView bytes(reinterpret_cast<const uint8_t*>(favorites.MyFavList.data()),
                       favorites.MyFavCount() * sizeof(MyFavEntry));
  const EFI_STATUS status = favorites.MyFavCount() == 0
                                ? DeleteVariable(kMyFavName, kMyFavGuid)
                                : WriteVariable(kMyFavName, kMyFavGuid, kNonVolatileRuntime, bytes);
  if (EFI_ERROR(status))
    StatusCodeDebugPrint(DebugLevel::kWarning, "MyFav not written: %r\n", status);
}
