// The bare machine beneath the board: whatever the board does not claim ends up here. A register
// reads as what was last written to it, and as 0 before that.
#pragma once

#include <map>
#include <vector>

#include "platform/hardware/hardware.h"
#include "platform/vendor/chipset_access.h"

namespace fake {

struct RegisterWrite {
  AddressSpace space;
  uint64_t address;
  uint64_t value;
  bool operator==(const RegisterWrite&) const = default;
};

struct BareHardware {
  std::map<uint64_t, uint64_t> ports;
  std::map<uint64_t, uint64_t> memory;
  std::map<uint64_t, uint64_t> msrs;
  std::map<uint32_t, hw::CpuidResult> cpuid;  // By leaf.
  std::vector<RegisterWrite> writes;
};

BareHardware& Hardware();

}  // namespace fake
