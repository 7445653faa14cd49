// The memory: equal modules in the slots of `settings.memory_slots`.
#pragma once

#include "platform/uefi/types.h"

namespace board {

uint32_t MemorySize();       // MB
uint32_t MemoryFrequency();  // MT/s, as saved.
bool MemoryChannelIsFilled(uint8_t channel);

EFI_STATUS InstallMemoryInfo();

// The registers of the processor's memory controller, holding the timings that were saved.
EFI_STATUS InstallMemoryController();

}  // namespace board
