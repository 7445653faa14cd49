// The virtual board: everything that a real board's other drivers would supply.
#pragma once

#include "platform/uefi/types.h"

namespace board {

// Publishes the board's protocols and variables, less those that `settings` says are absent. The
// devices are connected and the firmware volume is readable by now; the setup driver has not
// started.
EFI_STATUS Install();

}  // namespace board
