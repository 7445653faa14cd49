// PCI I/O and PCI Root Bridge I/O, as far as configuration space goes.
#pragma once

#include "platform/uefi/types.h"

enum class PciWidth : uint32_t { k8 = 0, k16 = 1, k32 = 2 };

// Offsets in a function's configuration space.
inline constexpr uint8_t kPciIdOffset = 0x00;  // The vendor, then the device.
inline constexpr uint8_t kPciSubClassOffset = 0x0A;
inline constexpr uint8_t kPciSecondaryBusOffset = 0x19;

// The class in the high byte, the sub-class in the low one.
inline constexpr uint16_t kPciClassIde = 0x0101;
inline constexpr uint16_t kPciClassSata = 0x0106;
inline constexpr uint16_t kPciClassNonVolatileMemory = 0x0108;
inline constexpr uint16_t kPciClassBridge = 0x0604;

struct EFI_PCI_IO_PROTOCOL {
  static constexpr EFI_GUID kGuid = "4CF5B200-68B8-4CA5-9EEC-B23E3F50029A"_guid;
  using Self = EFI_PCI_IO_PROTOCOL;
  using Unused = EFI_STATUS (*)();

  Unused memory_and_ports[6];
  struct {
    EFI_STATUS (*Read)(Self*, PciWidth, uint32_t offset, size_t count, void* buffer);
    Unused Write;
  } Pci;
  Unused transfers[6];
  EFI_STATUS (*GetLocation)(Self*, size_t* segment, size_t* bus, size_t* device, size_t* function);
  Unused attributes[3];
  uint64_t RomSize;
  void* RomImage;
};
static_assert(offsetof(EFI_PCI_IO_PROTOCOL, Pci) == 48);
static_assert(offsetof(EFI_PCI_IO_PROTOCOL, GetLocation) == 112);
static_assert(sizeof(EFI_PCI_IO_PROTOCOL) == 160);

// Only the leading part of the table.
struct EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL {
  static constexpr EFI_GUID kGuid = "2F707EBB-4A1A-11D4-9A38-0090273FC14D"_guid;
  using Self = EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL;

  static constexpr uint64_t Address(uint8_t bus, uint8_t device, uint8_t function, uint8_t offset) {
    return uint64_t{bus} << 24 | device << 16 | function << 8 | offset;
  }

  EFI_HANDLE ParentHandle;
  void* memory_and_ports[6];
  struct {
    EFI_STATUS (*Read)(Self*, PciWidth, uint64_t address, size_t count, void* buffer);
    void* Write;
  } Pci;
};
static_assert(offsetof(EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL, Pci) == 56);
