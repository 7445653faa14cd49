// The security feature set of the board's hard drives: a user and a master password that the drive
// keeps over a power-off, and with which it locks itself at every power-on.
#pragma once

#include "platform/uefi/types.h"

namespace board {

// For every drive that is not an optical one. Runs after InstallDrives.
EFI_STATUS InstallDriveSecurity();

}  // namespace board
