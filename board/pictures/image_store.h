#pragma once

#include "platform/uefi/types.h"

namespace board {

// Publishes ImageResourceProtocol over the pack of pictures in the firmware volume.
EFI_STATUS InstallImageStore();

}  // namespace board
