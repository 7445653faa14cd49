// What setup keeps in variables of its own and shows again: the favourites and the change log.
// An operating system can write both, so setup is opened once and shows each input as it would.

#include <algorithm>
#include <utility>

#include "engine/core/post/post_services.h"
#include "gui/setup/board/change_log.h"
#include "gui/setup/board/save_summary.h"
#include "gui/setup/pages/engine_pages.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/screens/advanced/advanced_mode.h"
#include "gui/setup/screens/advanced/advanced_pages.h"
#include "gui/setup/screens/favorites/favorite_list.h"
#include "gui/setup/screens/favorites/favorite_page.h"
#include "gui/setup/screens/my_favorite.h"
#include "gui/setup/screens/zo_mode.h"
#include "platform/uefi/variables.h"
#include "tests/fuzz/target.h"
#include "tests/support/gui_driver.h"
#include "tests/support/system.h"

namespace {

using namespace std::string_view_literals;

constexpr uint32_t kSlideMs = 440;
constexpr int kRowsWalked = 4;
// Long enough for the tick that frees the nodes of the rows just replaced.
constexpr uint32_t kTickMs = 2000;
constexpr size_t kLongList = 100;

GuiDriver*& Driver() {
  static GuiDriver* user = new GuiDriver;  // Outlives the program's other globals.
  return user;
}

GuiDriver& User() { return *Driver(); }

void EnterSetup() {
  // Each list of seeds enters setup afresh: when one list has run before in this process, the
  // program that it left running is abandoned with its driver.
  if (User().IsRunning()) delete std::exchange(Driver(), new GuiDriver);
  StartSystem();
  fake::Keyboard().Press(SCAN_DELETE);
  User().Launch([] { PostHandOff(); });
  if (GuiIsCurrentScreen(ZoModeRoot())) User().Press({SCAN_F7});
}

// Left and right along the tab strip, from the tab on show to the one that holds `form_id`.
void SlideToTab(uint16_t form_id) {
  const auto& tabs = GuiItemFindById(GuiAdvanced().AdvancedRoot, kAdvancedTabStrip)->children;
  const auto position = [&](const auto& matches) {
    return std::find_if(tabs.begin(), tabs.end(), matches) - tabs.begin();
  };
  const auto from =
      position([](const auto& tab) { return &tab->item == GuiAdvanced().AdvancedLastTabItem; });
  const auto to = position([&](const auto& tab) { return tab->item.page->form_id == form_id; });
  if (to == std::ssize(tabs)) return;
  User().Press(to < from ? keys::kLeft : keys::kRight, static_cast<int>(std::abs(to - from)));
  User().Advance(kSlideMs, kSlideMs / 2);
}

Bytes EntriesOf(const std::vector<MyFavEntry>& entries) {
  return ToBytes(ByteView(reinterpret_cast<const uint8_t*>(entries.data()),
                          entries.size() * sizeof(MyFavEntry)));
}

// Setup stays on the My Favorites tab, which builds its rows anew for each list. The seeds are the
// defaults, two of them with the first once more, and a long list of controls from the tabs.
std::vector<Bytes> FavoriteSeeds() {
  EnterSetup();
  SlideToTab(kMyFavoritesFormId);
  const std::vector<MyFavEntry>& favorites = MyFavorites().MyFavList;
  std::vector<MyFavEntry> twice(favorites.begin(),
                                favorites.begin() + std::min<size_t>(favorites.size(), 2));
  if (!twice.empty()) twice.push_back(twice.front());
  std::vector<MyFavEntry> many;
  for (const PageRecord* page : GuiTabPages()) {
    for (const ControlRecord* control : page->controls) {
      if (many.size() < kLongList) many.push_back(MyFavEntryOf(*control));
    }
  }
  return {EntriesOf(favorites), EntriesOf(twice), EntriesOf(many)};
}

// The list as the next start reads it, in its tab and on the My Favorite page, then kept again.
void ShowFavorites(ByteView input) {
  (void)WriteVariable(kMyFavName, kMyFavGuid, kNonVolatileRuntime, input);
  MyFavReset();
  User().Do([] {
    MyFavLoad();
    MyFavTabActivate(*GuiAdvanced().AdvancedLastTabItem);
  });
  User().Press(keys::kDown, kRowsWalked);
  User().Press({SCAN_F3});
  User().Press(keys::kDown, kRowsWalked);
  User().Press(keys::kEscape);
  MyFavSave();
  User().Advance(kTickMs, kTickMs / 2);
}

std::vector<Bytes> LogSeeds() {
  EnterSetup();
  return {ToBytes(AsBytes(u"[2024/03/07 14:05:09]\0Fast Boot [Disabled]->[Enabled]\0"sv)),
          ToBytes(AsBytes(u"[2024/03/07 14:05:09]\0A\0\0B"sv))};
}

void ShowLog(ByteView input) {
  (void)WriteVariable(kBiosEventLogName, kBiosEventLogGuid, kNonVolatileRuntime, input);
  User().Do(AdvancedLastModifiedButton);
  User().Press(keys::kEnd);
  User().Advance(kSlideMs, kSlideMs / 2);
  User().Press(keys::kEscape);
  User().Advance(kTickMs, kTickMs / 2);
}

const RegisterFuzzTarget favorites("myfav", {FavoriteSeeds, ShowFavorites});
const RegisterFuzzTarget change_log("change_log", {LogSeeds, ShowLog});

}  // namespace
