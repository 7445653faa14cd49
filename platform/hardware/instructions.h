// The bare instructions beneath hardware.h. The firmware build has the real ones; the host build
// gets them from the fake machine.
#pragma once

#include "platform/hardware/hardware.h"
#include "platform/vendor/chipset_access.h"

namespace hw::instructions {

uint64_t Read(AddressSpace space, uint64_t address, size_t width);
void Write(AddressSpace space, uint64_t address, size_t width, uint64_t value);
CpuidResult Cpuid(uint32_t leaf, uint32_t subleaf);
uint64_t ReadTsc();
[[noreturn]] void Halt();

}  // namespace hw::instructions
