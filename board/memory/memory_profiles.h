#pragma once

#include "platform/uefi/types.h"

namespace board {

// A profile is a memory frequency and a DRAM voltage. Choosing one edits those two settings in
// setup's cache, so it is saved, discarded and reset to its default along with them.
EFI_STATUS InstallMemoryProfiles();

}  // namespace board
