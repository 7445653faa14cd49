#include "platform/vendor/key_code.h"

#include "board/console/console.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/console.h"

namespace board {
namespace {

EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL* keyboard = nullptr;

EFI_STATUS Reset(KeyCodeProtocol*, bool extended_verification) {
  return keyboard->Reset(keyboard, extended_verification);
}

EFI_STATUS ReadKeyStrokeEx(KeyCodeProtocol*, ActionKeyData* key) {
  if (!key) return EFI_INVALID_PARAMETER;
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

EFI_STATUS InstallKeyCode() {
  keyboard = HandleProtocol<EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL>(gST->ConsoleInHandle);
  if (!keyboard) return EFI_NOT_FOUND;
  protocol.WaitForKeyEx = keyboard->WaitForKeyEx;
  return InstallProtocol(gST->ConsoleInHandle, &protocol);
}

}  // namespace board
