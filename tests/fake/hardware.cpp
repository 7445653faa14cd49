#include "tests/fake/hardware.h"

#include "platform/hardware/instructions.h"
#include "tests/fake/internal.h"

namespace fake {
namespace {

uint64_t& Register(AddressSpace space, uint64_t address) {
  if (space == AddressSpace::kPort) return Hardware().ports[address];
  return space == AddressSpace::kMemory ? Hardware().memory[address] : Hardware().msrs[address];
}

}  // namespace

BareHardware& Hardware() { return Instance<BareHardware>(); }
void ResetHardware() { Hardware() = {}; }

}  // namespace fake

namespace hw::instructions {

uint64_t Read(AddressSpace space, uint64_t address, size_t) {
  return fake::Register(space, address);
}

void Write(AddressSpace space, uint64_t address, size_t, uint64_t value) {
  fake::Register(space, address) = value;
  fake::Hardware().writes.push_back({space, address, value});
}

CpuidResult Cpuid(uint32_t leaf, uint32_t) { return fake::Hardware().cpuid[leaf]; }

void Halt() {
  fake::StopTask(/*halted=*/true);
  fake::Fatal("the program halted the machine; run it in a fake::Task");
}

}  // namespace hw::instructions
