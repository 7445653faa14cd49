#include "engine/core/post/action_code.h"

#include "engine/core/lib/key_shift.h"
#include "platform/base/text.h"
#include "platform/uefi/protocols/console.h"

namespace {

constexpr uint32_t kEitherShift =
    EFI_SHIFT_STATE_VALID | EFI_LEFT_SHIFT_PRESSED | EFI_RIGHT_SHIFT_PRESSED;

struct KeyAction {
  ActionCode action;
  char16_t character = CHAR_NULL;
  uint16_t scan_code = SCAN_NULL;
  uint32_t modifiers = 0;
};

constexpr KeyAction KeyActionMap[] = {
    {.action = ActionCode::kSelect, .character = CHAR_CARRIAGE_RETURN},
    {.action = ActionCode::kTab, .character = CHAR_TAB},
    {.action = ActionCode::kShiftTab, .character = CHAR_TAB, .modifiers = kEitherShift},
    {.action = ActionCode::kBackspace, .character = CHAR_BACKSPACE},
    {.action = ActionCode::kMinus, .character = u'-'},
    {.action = ActionCode::kSpace, .character = u' '},
    {.action = ActionCode::kPlus, .character = u'+'},
    {.action = ActionCode::kLeft, .scan_code = SCAN_LEFT},
    {.action = ActionCode::kRight, .scan_code = SCAN_RIGHT},
    {.action = ActionCode::kUp, .scan_code = SCAN_UP},
    {.action = ActionCode::kDown, .scan_code = SCAN_DOWN},
    {.action = ActionCode::kAbort, .scan_code = SCAN_ESC},
    {.action = ActionCode::kPageUp, .scan_code = SCAN_PAGE_UP},
    {.action = ActionCode::kPageDown, .scan_code = SCAN_PAGE_DOWN},
    {.action = ActionCode::kHelpScrollUp, .character = u'k'},
    {.action = ActionCode::kHelpScrollDown, .character = u'm'},
    {.action = ActionCode::kHome, .scan_code = SCAN_HOME},
    {.action = ActionCode::kEnd, .scan_code = SCAN_END},
};

}  // namespace

ActionCode MapKeyToAction(const ActionKeyData& key) {
  for (const KeyAction& row : KeyActionMap) {
    if (key.unicode_char == row.character && key.scan_code == row.scan_code &&
        KeyShiftStateMatches(key.shift_state, row.modifiers)) {
      return row.action;
    }
  }
  const char16_t upper = ToAsciiUpper(key.unicode_char);
  if (upper >= u'A' && upper <= u'Z') return ActionCode::kLetter;
  return IsAsciiDigit(upper) ? ActionCode::kDigit : ActionCode::kNone;
}

ActionCode MapMouseToAction(const ActionMouseData* mouse) {
  switch (mouse ? mouse->kind : MouseEventKind::kNone) {
    case MouseEventKind::kRightClick:
      return ActionCode::kAbort;
    case MouseEventKind::kLeftClick:
      return ActionCode::kClick;
    case MouseEventKind::kLeftDoubleClick:
      return ActionCode::kSelect;
    case MouseEventKind::kLeftDrag:
      return ActionCode::kDrag;
    case MouseEventKind::kLeftRelease:
      return ActionCode::kRelease;
    default:
      return ActionCode::kNone;
  }
}
