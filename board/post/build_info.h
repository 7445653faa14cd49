#pragma once

#include "platform/uefi/types.h"

namespace board {

// The version numbers of the setup program's version line.
EFI_STATUS InstallBuildInfo();

}  // namespace board
