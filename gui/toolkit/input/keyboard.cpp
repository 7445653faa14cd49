#include "gui/toolkit/input/keyboard.h"

#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/console.h"
#include "platform/uefi/services.h"
#include "platform/vendor/key_code.h"

void GuiKeyboard::Open() {
  const EFI_HANDLE console = LibSystemTable->ConsoleInHandle;
  key_code_ = HandleProtocol<KeyCodeProtocol>(console);
  text_input_ = key_code_ ? nullptr : HandleProtocol<EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL>(console);
}

bool GuiKeyboard::ReadKeyCode(ActionKeyData& key) {
  return !EFI_ERROR(key_code_->ReadKeyStrokeEx(key_code_, &key)) && !key.IsStateOnly();
}

bool GuiKeyboard::Read(ActionKeyData& key) {
  if (key_code_) {
    ActionKeyData stroke;
    if (!ReadKeyCode(stroke)) return false;
    key = stroke;
    while (ReadKeyCode(stroke)) continue;
    return true;
  }

  EFI_KEY_DATA data{};
  if (!text_input_ || EFI_ERROR(text_input_->ReadKeyStrokeEx(text_input_, &data))) return false;
  key.scan_code = data.Key.ScanCode;
  key.unicode_char = data.Key.UnicodeChar;
  key.shift_state = data.KeyState.KeyShiftState;
  key.toggle_state = data.KeyState.KeyToggleState;
  return !key.IsStateOnly();
}
