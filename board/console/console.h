// What the board adds to the firmware's consoles.
#pragma once

#include "platform/uefi/types.h"

namespace board {

// The key-code protocol, on the console-in handle.
EFI_STATUS InstallKeyCode();

EFI_STATUS InstallConsoleControl();

}  // namespace board
