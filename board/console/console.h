// What the board adds to the firmware's consoles.
#pragma once

#include <cstdint>

#include "platform/uefi/types.h"

namespace board {

// The key-code protocol, on the console-in handle.
EFI_STATUS InstallKeyCode();
// A key that the next read of the key-code protocol returns, before any of the real keyboard's.
void TypeKey(uint16_t scan_code, char16_t unicode_char);

EFI_STATUS InstallConsoleControl();

}  // namespace board
