#pragma once

#include "platform/uefi/types.h"

enum class AddressSpace : uint32_t { kPort, kMemory, kMsr };

// Lets a board answer for registers that its hardware lacks. Optional. Each operation returns
// whether the board claimed the access.
struct ChipsetAccessProtocol {
  static constexpr EFI_GUID kGuid = "5C0E7A41-9B6D-4F38-A2C7-61D40B8E93F5"_guid;

  bool (*Read)(AddressSpace space, uint64_t address, size_t width, uint64_t* value);
  bool (*Write)(AddressSpace space, uint64_t address, size_t width, uint64_t value);
  bool (*Cpuid)(uint32_t leaf, uint32_t subleaf, uint32_t registers[4]);
};
