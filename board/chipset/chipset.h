// Registers that the emulated chipset lacks. The board's devices claim them here, and
// platform/hardware reaches them through ChipsetAccessProtocol.
#pragma once

#include <functional>

#include "platform/hardware/hardware.h"
#include "platform/vendor/chipset_access.h"

namespace board {

struct RegisterRange {
  AddressSpace space;
  uint64_t first;
  uint64_t count;
  std::function<uint64_t(uint64_t address, size_t width)> read;
  std::function<void(uint64_t address, size_t width, uint64_t value)> write;  // Optional.
};

// Where ranges overlap, the later claim answers.
void ClaimRegisters(RegisterRange range);
void ClaimCpuidLeaf(uint32_t leaf, hw::CpuidResult result);

EFI_STATUS InstallChipset();

}  // namespace board
