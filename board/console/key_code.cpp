#include "platform/vendor/key_code.h"

#include <deque>

#include "board/console/console.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/console.h"

namespace board {
namespace {

EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL* keyboard = nullptr;
// Keys of the on-screen keyboard, which come before the real keyboard's.
std::deque<ActionKeyData> typed;

EFI_STATUS Reset(KeyCodeProtocol*, bool extended_verification) {
  return keyboard->Reset(keyboard, extended_verification);
}

EFI_STATUS ReadKeyStrokeEx(KeyCodeProtocol*, ActionKeyData* key) {
  if (!key) return EFI_INVALID_PARAMETER;
  if (!typed.empty()) {
    *key = typed.front();
    typed.pop_front();
    return EFI_SUCCESS;
  }
  EFI_KEY_DATA stroke = {};
  RETURN_IF_ERROR(keyboard->ReadKeyStrokeEx(keyboard, &stroke));
  key->scan_code = stroke.Key.ScanCode;
  key->unicode_char = stroke.Key.UnicodeChar;
  key->shift_state = stroke.KeyState.KeyShiftState;
  key->toggle_state = stroke.KeyState.KeyToggleState;
  return EFI_SUCCESS;
}

KeyCodeProtocol protocol = {Reset, ReadKeyStrokeEx, nullptr};

}  // namespace

void TypeKey(uint16_t scan_code, char16_t unicode_char) {
  typed.push_back({.scan_code = scan_code, .unicode_char = unicode_char});
}

EFI_STATUS InstallKeyCode() {
  keyboard = HandleProtocol<EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL>(LibSystemTable->ConsoleInHandle);
  if (!keyboard) return EFI_NOT_FOUND;
  protocol.WaitForKeyEx = keyboard->WaitForKeyEx;
  return InstallProtocol(LibSystemTable->ConsoleInHandle, &protocol);
}

}  // namespace board
