// What the board's drivers tell of the processor and the memory.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/uefi/types.h"

struct ProcessorInfoProtocol {
  static constexpr EFI_GUID kGuid = "C95F8BD2-6C07-488D-95D3-603597ACFABF"_guid;

  uint32_t core_frequency;    // MHz
  uint32_t bus_clock;         // 0.1 MHz
  uint32_t core_ratio;        // x 1000
  uint32_t memory_frequency;  // MHz
  uint32_t memory_size;       // MB
};
static_assert(sizeof(ProcessorInfoProtocol) == 20);

struct ProcessorNameRecord {
  uint64_t reserved[2];
  const char* name;
};

struct ProcessorNameProtocol {
  static constexpr EFI_GUID kGuid = "F109F361-370C-4D9C-B1AB-7CA2D4C8B3FF"_guid;

  // The record stays the driver's.
  EFI_STATUS (*GetRecord)(ProcessorNameProtocol* self, size_t processor,
                          const ProcessorNameRecord** record);
};

inline constexpr uint8_t kDimmSlotCount = 4;

struct DimmRecord {
  char16_t name[52];
  uint64_t size;   // MB
  uint64_t speed;  // MHz
};
static_assert(offsetof(DimmRecord, size) == 104);

struct MemoryInfoProtocol {
  static constexpr EFI_GUID kGuid = "2B1A35EE-E799-40B4-A7BB-B3EA3535D1C7"_guid;

  // Fails for an empty slot.
  EFI_STATUS (*GetDimm)(uint8_t slot, DimmRecord* record);
};
