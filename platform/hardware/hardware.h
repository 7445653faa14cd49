// The only way to ports, device memory and processor registers. A board that publishes
// ChipsetAccessProtocol is asked first; what it does not claim goes to the real instructions.
#pragma once

#include <cstdint>

namespace hw {

uint8_t In8(uint16_t port);
uint16_t In16(uint16_t port);
uint32_t In32(uint16_t port);
void Out8(uint16_t port, uint8_t value);
void Out16(uint16_t port, uint16_t value);
void Out32(uint16_t port, uint32_t value);

uint8_t MmioRead8(uint64_t address);
uint16_t MmioRead16(uint64_t address);
uint32_t MmioRead32(uint64_t address);
void MmioWrite8(uint64_t address, uint8_t value);
void MmioWrite32(uint64_t address, uint32_t value);

uint64_t ReadMsr(uint32_t index);
void WriteMsr(uint32_t index, uint64_t value);

struct CpuidResult {
  uint32_t eax, ebx, ecx, edx;
};
CpuidResult Cpuid(uint32_t leaf, uint32_t subleaf = 0);

uint64_t ReadTsc();

// Stops the machine for good.
[[noreturn]] void Halt();

}  // namespace hw
