#pragma once

#include "platform/uefi/types.h"

namespace board {

// A driver for USB tablets and mice, present or plugged in later, that feeds SubmitPointerReport.
EFI_STATUS InstallUsbPointerDriver();

}  // namespace board
