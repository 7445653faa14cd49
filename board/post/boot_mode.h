// Starts the drivers in another boot mode, as the early firmware would after a flash update or in
// recovery: the hand-off blocks are copied with that mode, and with the capsule that a flash
// update leaves in memory.
#pragma once

#include "platform/uefi/types.h"

namespace board {

// Does nothing unless the settings ask for a boot mode.
EFI_STATUS ApplyBootMode();

}  // namespace board
