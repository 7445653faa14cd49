#include "board/chipset/chipset.h"

#include <cstring>
#include <list>
#include <map>

#include "platform/uefi/handles.h"

namespace board {
namespace {

std::list<RegisterRange> ranges;
std::map<uint32_t, hw::CpuidResult> cpuid_leaves;

const RegisterRange* FindRange(AddressSpace space, uint64_t address) {
  for (const RegisterRange& range : ranges) {
    if (range.space == space && address - range.first < range.count) return &range;
  }
  return nullptr;
}

bool Read(AddressSpace space, uint64_t address, size_t width, uint64_t* value) {
  const RegisterRange* range = FindRange(space, address);
  if (range) *value = range->read(address, width);
  return range != nullptr;
}

bool Write(AddressSpace space, uint64_t address, size_t width, uint64_t value) {
  const RegisterRange* range = FindRange(space, address);
  if (range && range->write) range->write(address, width, value);
  return range != nullptr;
}

bool Cpuid(uint32_t leaf, uint32_t, uint32_t registers[4]) {
  const auto found = cpuid_leaves.find(leaf);
  if (found == cpuid_leaves.end()) return false;
  std::memcpy(registers, &found->second, sizeof found->second);
  return true;
}

constexpr ChipsetAccessProtocol kChipsetAccess = {Read, Write, Cpuid};

}  // namespace

void ClaimRegisters(RegisterRange range) { ranges.push_front(std::move(range)); }

void ClaimCpuidLeaf(uint32_t leaf, hw::CpuidResult result) { cpuid_leaves[leaf] = result; }

EFI_STATUS InstallChipset() { return InstallProtocol(&kChipsetAccess); }

}  // namespace board
