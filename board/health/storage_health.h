// The board's SATA driver reports the health of the chipset's controller and its drives.
#pragma once

#include "platform/uefi/types.h"

namespace board {

// Runs after InstallDrives. Without a chipset controller there is nothing to report on.
EFI_STATUS InstallStorageHealth();

}  // namespace board
