// The small protocols through which other firmware modules hear of the setup engine's steps.
// Only the members that the engine calls are declared; the rest belong to their modules.
#pragma once

#include <cstdint>

#include "platform/uefi/types.h"

// The operating-system boot helper: told before an EFI boot and when one returns.
struct BootNotifyProtocol {
  static constexpr EFI_GUID kGuid = "A33319B5-8EE1-45E0-8C9F-809F5B0902CC"_guid;
  void (*BeforeBoot)();
  void (*AfterBoot)();
};

// The operating-system loader module.
struct OsLoaderProtocol {
  static constexpr EFI_GUID kGuid = "473A2909-ED0E-4A61-8792-DC3383C8C01A"_guid;

  struct Redirect {
    uint8_t enabled;  // 1: start the loader below instead of the boot option
    char16_t folder[36];
  };

  void (*SetupEntered)();
  void* reserved;
  bool (*RedirectWanted)();
  EFI_STATUS (*GetRedirect)(Redirect* redirect);
};

// A module with a POST hot key of its own.
struct PostKeyModuleProtocol {
  static constexpr EFI_GUID kGuid = "C7D5F90C-142D-4378-9CEA-50999C883913"_guid;
  void (*CheckKeys)(uintptr_t argument);
};

// Places copies of tables into the legacy BIOS region.
struct LegacyRegionProtocol {
  static constexpr EFI_GUID kGuid = "01FA319E-C36C-4F19-9D9D-D0290DBEE928"_guid;
  EFI_STATUS (*Place)(const void* data, uint32_t alignment, uint32_t length, void** address);
};

// A reset that a module asked for while the machine was starting.
struct PendingResetProtocol {
  static constexpr EFI_GUID kGuid = "6CECD5BB-28B5-479A-9532-699B9A0912DE"_guid;
  uint8_t* data;  // [0] non-zero: a reset is due; [1] its EFI_RESET_TYPE
};

// The TPM driver's set-up policy: bytes of its state.
struct TpmSetupPolicyProtocol {
  static constexpr EFI_GUID kGuid = "BB6CBEFF-E072-40D2-A6EB-BAB75BDE87E7"_guid;
  static constexpr size_t kSize = 32;
  uint8_t bytes[kSize];
};

// The ATA bus driver: its drives and a command for each.
struct AtaBusProtocol {
  static constexpr EFI_GUID kGuid = "B2FA4764-3B6E-43D3-91DF-87D15A3E5668"_guid;

  struct Command {
    uint8_t command;
    uint8_t features;
    uint8_t sector_count;
  };
  struct Device {
    const uint16_t* identify;  // 256 words
    void* context;
  };

  size_t device_count;
  const Device* devices;
  EFI_STATUS (*Execute)(AtaBusProtocol* self, const Device& device, const Command& command);
};
