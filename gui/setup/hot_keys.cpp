#include "gui/setup/hot_keys.h"

#include <algorithm>

#include "engine/core/lib/key_shift.h"
#include "engine/front_end.h"
#include "gui/setup/actions/action_handler.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/tree/item_tree.h"
#include "gui/toolkit/displays/action_icon_entry.h"
#include "gui/toolkit/front_end_calls.h"
#include "gui/toolkit/input/input_manager.h"
#include "gui/toolkit/runtime/reaper.h"
#include "gui/toolkit/views/view.h"

namespace {

constexpr HotKeyEntry Key(uint16_t scan_code, void (*handler)(), uint32_t flag = 0) {
  return {.key = {scan_code, 0}, .shift_state = 0, .handler = handler, .flag = flag};
}

constexpr HotKeyEntry kHotKeys[] = {
    Key(SCAN_F3, HotKeyMyFavorite),
    Key(SCAN_F4, HotKeyLedPopup),
    Key(SCAN_F7, HotKeyToggleMode),
    Key(SCAN_F8, HotKeyBootMenu),
    Key(SCAN_F9, SearchOpen),
    Key(SCAN_F12, HotKeyScreenshot),
    Key(SCAN_F6, HotKeyFanControl),
    Key(SCAN_F10, HotKeySave),
    Key(SCAN_F2, HotKeyLoadPrevious, 1),
    Key(SCAN_F5, HotKeyLoadDefaults, 1),
    Key(SCAN_F1, HotKeyGeneralHelp, 1),
    Key(SCAN_ESC, HotKeyEscape),
    Key(SCAN_F11, [] {}),
};

bool Matches(const HotKeyEntry& entry, const EFI_INPUT_KEY& key, uint32_t shift_state) {
  return key.ScanCode == entry.key.ScanCode && key.UnicodeChar == entry.key.UnicodeChar &&
         KeyShiftStateMatches(shift_state, entry.shift_state);
}

bool IsInTable(const ActionKeyData& key) {
  return std::ranges::any_of(kHotKeys, [&key](const HotKeyEntry& entry) {
    return Matches(entry, {key.scan_code, key.unicode_char}, key.shift_state);
  });
}

// The entry or one of the views around it that has the focus.
bool FocusedViewTakes(uint16_t scan_code) {
  for (CView* view = CInputManager::Instance().GetFocusedView(); view; view = view->GetParent()) {
    CComponent* component = view->GetComponent();
    if (component && component->As<CActionIconEntry>()) {
      return scan_code == CActionIconEntry::kDetailsKey;
    }
  }
  return false;
}

bool FrontTakes(const ActionKeyData& key) {
  // A screenshot can be taken of anything.
  if (key.scan_code == SCAN_F12) return false;
  if (GuiDialogIsRunning()) return true;
  if (GuiScreens().GuiCurrentScreenItem &&
      GuiScreens().GuiCurrentScreenItem->kind == ItemKind::kWindow)
    return true;
  return FocusedViewTakes(key.scan_code);
}

}  // namespace

constinit const std::span<const HotKeyEntry> HotKeyTable = kHotKeys;

bool HotKeyTableDispatch(const EFI_INPUT_KEY& key, uint32_t shift_state) {
  for (const HotKeyEntry& entry : HotKeyTable) {
    if (Matches(entry, key, shift_state)) entry.handler();
  }
  return false;
}

bool GuiHotKeyPressed(const ActionKeyData& key, ActionCode code) {
  // A key that the views act on is theirs: Esc, say, cancels through them.
  if (code != ActionCode::kNone || !IsInTable(key) || FrontTakes(key)) return false;
  // The routine may free nodes of the screen that it replaces; they go once it is done.
  const Reaper::Hold hold;
  GuiCommitTyping();
  HotKeyTableDispatch({key.scan_code, key.unicode_char}, key.shift_state);
  return true;
}
