// The boot-now menu: its entries, its two text-mode forms, and the boot of the chosen entry.
//
// Entries are numbered along the edited BootOrder everywhere, so that the entry that is booted is
// the one whose name was shown, whatever order the options were created in.

#include "engine/core/boot/boot_now_menu.h"

#include <algorithm>

#include "engine/core/boot/boot_manager.h"
#include "engine/core/boot/boot_menu.h"
#include "engine/core/boot/launch.h"
#include "engine/core/hii/hii_strings.h"
#include "engine/core/hooks/hook_table.h"
#include "engine/core/post/boot_flow.h"
#include "engine/core/post/post_state.h"
#include "engine/core/screen/screen_buffer.h"
#include "engine/core/screen/screen_draw.h"
#include "engine/core/screen/screen_style.h"
#include "engine/core/variables/var_cache.h"
#include "engine/front_end.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/console.h"
#include "platform/uefi/variables.h"
#include "platform/vendor/list_variables.h"
#include "strings/common.h"

namespace {

constexpr bool kByOrder = true;

// The POST selection box turns an entry of this string id into a fixed one after the others.
constexpr StringId kFixedEntryString = 1;

// The text popup.
constexpr size_t kMenuColumns = 100;
constexpr size_t kMenuRows = 31;
constexpr size_t kFrameLeft = 17;
constexpr size_t kFrameWidth = 35;
constexpr size_t kTitleColumn = 30;
constexpr size_t kTitleFrameTop = 7;
constexpr size_t kTitleRow = 8;
constexpr size_t kListFrameTop = 9;
constexpr size_t kEntryColumn = 20;
constexpr size_t kFirstEntryRow = 10;
constexpr size_t kArrowColumn = 50;
constexpr size_t kVisibleEntries = 8;
constexpr size_t kLongestName = 28;
constexpr size_t kShortenedName = 25;
constexpr uint8_t kNormal = kDefaultTextAttribute;
constexpr uint8_t kBright = kBrightTextAttribute;
constexpr char16_t kTitleText[] = u"BBS MENU";

std::u16string Shortened(const std::u16string& name) {
  if (name.size() <= kLongestName) return name;
  return name.substr(0, kShortenedName) + u"...";
}

bool IsDisabled(uint16_t entry) {
  return BootIsMenuEntryDisabled(entry, kByOrder, /*by_order_membership=*/true);
}

void ClearBootFlow() {
  EnginePost().PostBootFlow = BootFlow::kNormal;
  (void)BootFlowWrite(BootFlow::kNormal);
}

// What the text popup shows, and where it stands.
class TextMenu {
 public:
  explicit TextMenu(std::vector<std::u16string> names) : names_(std::move(names)) {}

  void Draw() const {
    const size_t shown = std::min(names_.size(), kVisibleEntries);
    ScreenDrawFrame({kFrameLeft, kTitleFrameTop, kFrameLeft + kFrameWidth - 1, kTitleFrameTop + 2},
                    kNormal);
    ScreenDrawText(kTitleColumn, kTitleRow, kBright, kTitleText);
    const ScreenRect list = {kFrameLeft, kListFrameTop, kFrameLeft + kFrameWidth - 1,
                             kListFrameTop + shown + 1};
    ScreenFillRect(list, kNormal);
    ScreenDrawFrame(list, kNormal);
    if (EngineTextScreen().ScreenRows > kListFrameTop) {
      ScreenDrawText(kFrameLeft, kListFrameTop, kNormal, u"\u251C");
      ScreenDrawText(kFrameLeft + kFrameWidth - 1, kListFrameTop, kNormal, u"\u2524");
    }
    for (size_t line = 0; line < shown; ++line) {
      const size_t entry = first_ + line;
      ScreenDrawText(kEntryColumn, kFirstEntryRow + line, entry == current_ ? kBright : kNormal,
                     Shortened(names_[entry]));
    }
    if (first_ + shown < names_.size()) {
      ScreenDrawText(kArrowColumn, kFirstEntryRow + shown - 1, kNormal, u"\u25BC");
    }
    if (first_ > 0) ScreenDrawText(kArrowColumn, kFirstEntryRow, kNormal, u"\u25B2");
    ScreenMarkDirty(kTitleFrameTop, kListFrameTop + shown + 1);
    ScreenFlush();
    LibSystemTable->ConOut->SetCursorPosition(LibSystemTable->ConOut, kEntryColumn, kFirstEntryRow);
  }

  void Up() {
    if (current_ == 0) return;
    --current_;
    first_ = std::min(first_, current_);
  }

  void Down() {
    if (current_ + 1 >= names_.size()) return;
    ++current_;
    if (current_ >= first_ + kVisibleEntries) first_ = current_ - kVisibleEntries + 1;
  }

  size_t Current() const { return current_; }

 private:
  std::vector<std::u16string> names_;
  size_t first_ = 0;
  size_t current_ = 0;
};

EFI_INPUT_KEY WaitForKey() {
  EFI_SIMPLE_TEXT_INPUT_PROTOCOL* input = LibSystemTable->ConIn;
  EFI_INPUT_KEY key = {};
  size_t index = 0;
  while (input->ReadKeyStroke(input, &key) != EFI_SUCCESS) {
    LibBootServices->WaitForEvent(1, &input->WaitForKey, &index);
  }
  return key;
}

}  // namespace

EFI_STATUS BbsPopupInit() {
  GuiSetupEnterNotify();
  const uint16_t count = BootGetMenuEntryCount();
  const BootNowCountVariable published = {.count = count};
  (void)WriteVariable(published.kName, published.kGuid, published.kAttributes, AsBytes(published));
  RETURN_IF_ERROR(VarCacheLoad());
  EngineTextScreen().ScreenColumns = kMenuColumns;
  EngineTextScreen().ScreenRows = kMenuRows;

  BootManager& boot = EngineBootManager();
  boot.boot_now_entries.clear();
  boot.boot_now_chosen_entry = 0;
  for (uint16_t entry = 0; entry < count; ++entry) {
    boot.boot_now_entries.push_back(
        {.name = BootGetMenuEntryName(entry, kByOrder).value_or(u""), .index = entry});
  }
  return EFI_SUCCESS;
}

void BbsPopupShowMenu() {
  auto* services = LocateProtocol<PostServicesProtocol>();
  if (!services) return;
  ScreenClear();
  (void)ScreenStyleSelect();

  // The entries keep their places in the list, so the answer is the entry's own number.
  BootManager& boot = EngineBootManager();
  std::vector<SelectionBoxEntry> entries;
  for (const BootNowEntry& entry : boot.boot_now_entries) {
    const auto number = static_cast<uint16_t>(entry.index);
    const bool hidden = entry.name.empty() && boot.SuppressHiddenOptions;
    const bool fixed = hidden || IsDisabled(number);
    entries.push_back(
        {.string_id = fixed ? kFixedEntryString
                            : HiiNewStringAllLanguages(EngineHii().EngineHiiHandle, entry.name)});
  }
  entries.push_back({.string_id = Str::kEnterSetup});

  boot.boot_now_chosen_entry = 0;
  uint16_t selection = 0;
  const EFI_STATUS status = services->PostShowSelectionBox(
      EngineHii().EngineHiiHandle, Str::kBootMenuTitle, Str::kBootMenuHelp, entries.data(),
      static_cast<uint16_t>(entries.size()), &selection);
  if (status == EFI_ABORTED) {
    HookRun(HOOK_BOOT_START);
  } else if (!EFI_ERROR(status)) {
    if (selection + 1u == entries.size()) {
      EnginePost().EnterSetupFlag = true;
    } else {
      boot.boot_now_chosen_entry = selection;
    }
  }
  ClearBootFlow();
}

void BbsPopupTextMenu() {
  if (!LibSystemTable->ConOut || !LibSystemTable->ConIn) return;
  (void)ScreenMatchConsoleMode();
  GopClearScreen();
  ScreenClear();

  BootManager& boot = EngineBootManager();
  std::vector<std::u16string> names;
  for (const BootNowEntry& entry : boot.boot_now_entries) names.push_back(entry.name);
  if (names.empty()) return;
  TextMenu menu(std::move(names));
  while (true) {
    menu.Draw();
    const EFI_INPUT_KEY key = WaitForKey();
    if (key.ScanCode == SCAN_UP) {
      menu.Up();
    } else if (key.ScanCode == SCAN_DOWN) {
      menu.Down();
    } else if (key.UnicodeChar == CHAR_CARRIAGE_RETURN) {
      boot.boot_now_chosen_entry =
          static_cast<uint16_t>(boot.boot_now_entries[menu.Current()].index);
      return;
    } else if (key.ScanCode == SCAN_ESC) {
      boot.boot_now_chosen_entry = 0;
      HookRun(HOOK_BOOT_START);
      return;
    }
  }
}

void BbsPopupBootSelected() {
  if (EnginePost().EnterSetupFlag) return;
  const uint16_t chosen = EngineBootManager().boot_now_chosen_entry;
  (void)BootLaunchMenuEntry(chosen, kByOrder);
  const uint16_t count = BootGetMenuEntryCount();
  for (uint16_t entry = 0; entry < count; ++entry) {
    if (entry == chosen || IsDisabled(entry)) continue;
    (void)BootLaunchMenuEntry(entry, kByOrder);
  }
}
