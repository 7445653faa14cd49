// The compatibility support module, as far as booting needs it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/uefi/protocols/device_path.h"
#include "platform/uefi/types.h"

// The priorities that are not places in the boot order.
inline constexpr uint16_t BBS_DO_NOT_BOOT_FROM = 0xFFFC;
inline constexpr uint16_t BBS_LOWEST_PRIORITY = 0xFFFD;
inline constexpr uint16_t BBS_UNPRIORITIZED_ENTRY = 0xFFFE;
inline constexpr uint16_t BBS_IGNORE_ENTRY = 0xFFFF;

enum class BbsDeviceType : uint16_t {
  kFloppy = 1,
  kHardDisk = 2,
  kCdRom = 3,
  kPcmcia = 4,
  kUsb = 5,
  kEmbeddedNetwork = 6,
  kBev = 0x80,
};

struct [[gnu::packed]] BBS_TABLE {
  uint16_t BootPriority;
  uint32_t Bus;
  uint32_t Device;
  uint32_t Function;
  uint8_t Class;
  uint8_t SubClass;
  uint16_t MfgStringOffset;
  uint16_t MfgStringSegment;
  BbsDeviceType DeviceType;
  uint16_t StatusFlags;
  uint16_t BootHandlerOffset;
  uint16_t BootHandlerSegment;
  uint16_t DescStringOffset;
  uint16_t DescStringSegment;
  uint32_t Reserved[5];
  uint8_t AssignedDriveNumber;
  uint32_t ReservedHandlers[2];
  EFI_HANDLE DeviceHandle;  // The platform's use of the two vendor words.
};
static_assert(sizeof(BBS_TABLE) == 69 && offsetof(BBS_TABLE, DeviceHandle) == 61);

// One ATA channel.
struct [[gnu::packed]] HDD_INFO {
  uint16_t Status;
  uint32_t Bus;
  uint32_t Device;
  uint32_t Function;
  uint16_t CommandBaseAddress;
  uint16_t ControlBaseAddress;
  uint16_t BusMasterAddress;
  uint8_t HddIrq;
  uint16_t IdentifyDrive[2][256];  // Master and slave.
};
static_assert(sizeof(HDD_INFO) == 1045);

struct EFI_LEGACY_BIOS_PROTOCOL {
  static constexpr EFI_GUID kGuid = "DB9A1E3D-45CB-4ABB-853B-E5387FDB2E2D"_guid;
  using Self = EFI_LEGACY_BIOS_PROTOCOL;

  void* Int86;
  void* FarCall86;
  void* CheckPciRom;
  void* InstallPciRom;
  EFI_STATUS (*LegacyBoot)(Self*, const EFI_DEVICE_PATH_PROTOCOL*, uint32_t size, void* options);
  void* UpdateKeyboardLedStatus;
  EFI_STATUS (*GetBbsInfo)(Self*, uint16_t* hdd_count, HDD_INFO**, uint16_t* bbs_count,
                           BBS_TABLE**);
  void* Unused[5];
};
