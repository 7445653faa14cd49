#include "platform/hardware/instructions.h"

namespace hw::instructions {
namespace {

template <typename T>
T Read(AddressSpace space, uint64_t address) {
  if (space == AddressSpace::kMemory) return *reinterpret_cast<volatile T*>(address);
  T value;
  asm volatile("in %1, %0" : "=a"(value) : "d"(static_cast<uint16_t>(address)));
  return value;
}

template <typename T>
void Write(AddressSpace space, uint64_t address, T value) {
  if (space == AddressSpace::kMemory) {
    *reinterpret_cast<volatile T*>(address) = value;
  } else {
    asm volatile("out %0, %1" : : "a"(value), "d"(static_cast<uint16_t>(address)));
  }
}

}  // namespace

uint64_t Read(AddressSpace space, uint64_t address, size_t width) {
  if (space == AddressSpace::kMsr) {
    uint32_t low, high;
    asm volatile("rdmsr" : "=a"(low), "=d"(high) : "c"(static_cast<uint32_t>(address)));
    return uint64_t{high} << 32 | low;
  }
  if (width == 1) return Read<uint8_t>(space, address);
  if (width == 2) return Read<uint16_t>(space, address);
  return Read<uint32_t>(space, address);
}

void Write(AddressSpace space, uint64_t address, size_t width, uint64_t value) {
  const auto low = static_cast<uint32_t>(value);
  if (space == AddressSpace::kMsr) {
    asm volatile("wrmsr"
                 :
                 : "a"(low), "d"(static_cast<uint32_t>(value >> 32)),
                   "c"(static_cast<uint32_t>(address)));
  } else if (width == 1) {
    Write(space, address, static_cast<uint8_t>(low));
  } else if (width == 2) {
    Write(space, address, static_cast<uint16_t>(low));
  } else {
    Write(space, address, low);
  }
}

CpuidResult Cpuid(uint32_t leaf, uint32_t subleaf) {
  CpuidResult r;
  asm volatile("cpuid"
               : "=a"(r.eax), "=b"(r.ebx), "=c"(r.ecx), "=d"(r.edx)
               : "a"(leaf), "c"(subleaf));
  return r;
}

uint64_t ReadTsc() { return __builtin_ia32_rdtsc(); }

void Halt() {
  for (;;) asm volatile("cli; hlt");
}

}  // namespace hw::instructions
