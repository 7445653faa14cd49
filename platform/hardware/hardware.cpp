#include "platform/hardware/hardware.h"

#include "platform/hardware/instructions.h"
#include "platform/uefi/handles.h"

namespace hw {
namespace {

template <typename T>
T Read(AddressSpace space, uint64_t address) {
  const auto* board = LocateProtocol<ChipsetAccessProtocol>();
  uint64_t value = 0;
  if (!board || !board->Read(space, address, sizeof(T), &value))
    value = instructions::Read(space, address, sizeof(T));
  return static_cast<T>(value);
}

template <typename T>
void Write(AddressSpace space, uint64_t address, T value) {
  const auto* board = LocateProtocol<ChipsetAccessProtocol>();
  if (!board || !board->Write(space, address, sizeof(T), value))
    instructions::Write(space, address, sizeof(T), value);
}

}  // namespace

uint8_t In8(uint16_t port) { return Read<uint8_t>(AddressSpace::kPort, port); }
uint16_t In16(uint16_t port) { return Read<uint16_t>(AddressSpace::kPort, port); }
uint32_t In32(uint16_t port) { return Read<uint32_t>(AddressSpace::kPort, port); }
void Out8(uint16_t port, uint8_t value) { Write(AddressSpace::kPort, port, value); }
void Out16(uint16_t port, uint16_t value) { Write(AddressSpace::kPort, port, value); }
void Out32(uint16_t port, uint32_t value) { Write(AddressSpace::kPort, port, value); }

uint8_t MmioRead8(uint64_t address) { return Read<uint8_t>(AddressSpace::kMemory, address); }
uint16_t MmioRead16(uint64_t address) { return Read<uint16_t>(AddressSpace::kMemory, address); }
uint32_t MmioRead32(uint64_t address) { return Read<uint32_t>(AddressSpace::kMemory, address); }
void MmioWrite8(uint64_t address, uint8_t value) { Write(AddressSpace::kMemory, address, value); }
void MmioWrite32(uint64_t address, uint32_t value) { Write(AddressSpace::kMemory, address, value); }

uint64_t ReadMsr(uint32_t index) { return Read<uint64_t>(AddressSpace::kMsr, index); }
void WriteMsr(uint32_t index, uint64_t value) { Write(AddressSpace::kMsr, index, value); }

CpuidResult Cpuid(uint32_t leaf, uint32_t subleaf) {
  const auto* board = LocateProtocol<ChipsetAccessProtocol>();
  uint32_t r[4] = {};
  if (board && board->Cpuid(leaf, subleaf, r)) return {r[0], r[1], r[2], r[3]};
  return instructions::Cpuid(leaf, subleaf);
}

uint64_t ReadTsc() { return instructions::ReadTsc(); }

void Halt() { instructions::Halt(); }

}  // namespace hw
