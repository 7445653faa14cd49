// The processor in the socket: of `settings.processor_generation`, at the clocks that were saved.
#pragma once

#include "platform/uefi/types.h"

namespace board {

// The CPUID leaf that tells the generation.
EFI_STATUS InstallProcessorId();
EFI_STATUS InstallProcessorName();
// The clocks, and the amount of memory.
EFI_STATUS InstallProcessorInfo();

}  // namespace board
