// How the board's storage connectors are wired to the SATA controllers of the chipset and of the
// processor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>

#include "platform/uefi/types.h"
#include "platform/vendor/pci_space.h"

// Connectors 0 to 5 are SATA6G_1 to SATA6G_6.
inline constexpr uint8_t kStorageSlotCount = 8;
inline constexpr uint8_t kFirstM2Slot = 6;
inline constexpr uint8_t kSecondM2Slot = 7;

// The connector of each AHCI port, unless a strap hands the port to an M.2 socket.
inline constexpr uint8_t kChipsetPortSlots[] = {0, 1, 4, 5, 2, 3, 6, 7};
inline constexpr uint8_t kProcessorPortSlots[] = {4, 5, 4, 5, 4, 5, 0, 0};

// The chipset port that SATA6G_3 shares with the second M.2 socket.
inline constexpr uint32_t kSharedChipsetPort = 4;

// A strap is a byte of memory. It is low while a SATA module sits in its M.2 socket.
inline constexpr uint8_t kStrapHighMask = 0x81;
inline constexpr uint64_t kFirstM2PresenceStrap = 0xFED816D2;

// The chipset's controller, on the bus behind its root port. An id is the device, then the vendor.
inline constexpr PciSlot kChipsetSataSlot = {0, 1};
inline constexpr uint32_t kChipsetSataIds[] = {0x43B51022, 0x43B61022, 0x43B71022,
                                               0x43B81022, 0x43BD1022, 0x43C81022};

struct ProcessorSata {
  PciSlot root;                       // On bus 0: the controller, or the bridge in front of it.
  std::optional<PciSlot> controller;  // Behind that bridge.
  uint64_t first_m2_strap;
  uint32_t first_m2_port;
};

struct StorageWiring {
  PciSlot chipset_root_port;
  uint64_t second_m2_strap;
  std::optional<ProcessorSata> processor;
};

inline constexpr StorageWiring kStorageWirings[] = {
    {{2, 4}, 0xFED81632, ProcessorSata{{17, 0}, std::nullopt, 0xFED81676, 1}},
    {{1, 3}, 0xFED81632, ProcessorSata{{8, 1}, PciSlot{0, 2}, 0xFED8161A, 3}},
    {{1, 2}, 0xFED81576, ProcessorSata{{8, 2}, PciSlot{0, 0}, 0xFED8161A, 1}},
    {{1, 2}, 0xFED81576, std::nullopt},
    {{1, 3}, 0xFED81632, ProcessorSata{{8, 3}, PciSlot{0, 0}, 0xFED8173E, 5}},
};

// Null for a processor generation that the board does not know.
constexpr const StorageWiring* StorageWiringOf(uint8_t generation) {
  return generation >= 1 && generation <= std::size(kStorageWirings)
             ? &kStorageWirings[generation - 1]
             : nullptr;
}

// The root ports of bus 0 that a chipset can hang on.
inline constexpr PciSlot kRootPorts[] = {
    {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5},
    {1, 6}, {1, 7}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}, {3, 6}, {3, 7}, {4, 1},
};

struct ChipsetLocationRecord {
  static constexpr uint8_t kNoChipset = 0xFF;

  uint8_t reserved[29];
  uint8_t root_port;  // An index into `kRootPorts`.
};

struct ChipsetLocationProtocol {
  static constexpr EFI_GUID kGuid = "DB4A79AC-5BBB-4625-A69E-FEBF9D6D95EB"_guid;

  uint64_t reserved[3];
  const ChipsetLocationRecord* record;
};
static_assert(offsetof(ChipsetLocationProtocol, record) == 24);
