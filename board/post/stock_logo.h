#pragma once

#include "platform/uefi/types.h"

namespace board {

// The stock firmware has published its own logo, which an operating system would find before ours.
EFI_STATUS RemoveStockLogoTable();

}  // namespace board
