// Which processor sits in the socket.
#pragma once

#include <cstdint>

#include "engine/core/lib/processor_generation.h"
#include "platform/uefi/types.h"

// The processor-type register of the hardware monitor: its low nibble and its top bit. Either
// output may be null; without the monitor, both are left as they are.
EFI_STATUS HwmReadCpuTypeReg(uint8_t* type, bool* flag = nullptr);

bool CpuIsFamily17Model08();
