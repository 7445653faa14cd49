// A compatibility support module with a few make-believe drives, none of which has a boot sector.
#pragma once

#include "platform/uefi/types.h"

namespace board {

// With `settings.legacy_bios`, publishes the module and keeps a boot option and a group of
// LegacyDevOrder for each type of device. Without it, takes those options away.
EFI_STATUS InstallLegacyBios();

}  // namespace board
