// The small optional protocols through which a board takes part in the power-on flow.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/uefi/types.h"
#include "platform/vendor/post_services.h"

struct BuildInfoProtocol {
  static constexpr EFI_GUID kGuid = "17843A87-5EC9-4AD4-BE5E-E9EEEA706525"_guid;
  // "M.mm.bbbb.yyyy": major, minor, build and year.
  static constexpr uint32_t kVersionRecord = 18;

  void* reserved[3];
  EFI_STATUS (*GetRecord)(BuildInfoProtocol* self, uint32_t number, const char** record);
};

// Pictures that the machine's maker adds to the logo screen.
struct OemBadgingProtocol {
  static constexpr EFI_GUID kGuid = "170E13C0-BF1B-4218-871D-2ABDC6F887BC"_guid;

  // Advances `instance`, and fails after the last picture. The caller frees the image.
  EFI_STATUS (*GetImage)(OemBadgingProtocol* self, uint32_t* instance, uint32_t* format,
                         uint8_t** image, size_t* size, Placement* placement, size_t* x, size_t* y);
};

// The picture of the boot flow that shows one.
struct ImageSupplierProtocol {
  static constexpr EFI_GUID kGuid = "8FE545E5-DCA9-4D52-BFCD-8F13E717015F"_guid;

  EFI_STATUS (*Finish)();
  // The BMP file stays valid until Finish.
  EFI_STATUS (*GetImage)(uint32_t* x, uint32_t* y, const uint8_t** bmp);
};

// Performs a fast boot, from the device that the platform has prepared.
struct BootFlowLaunchProtocol {
  static constexpr EFI_GUID kGuid = "30CB7768-ECDE-445A-BAAC-665445095522"_guid;

  EFI_STATUS (*Launch)();
};

// Tells the user that the self test has failed.
struct FailureNoticeProtocol {
  static constexpr EFI_GUID kGuid = "3EBBF3E6-455B-4526-8645-AE5DF327FBCD"_guid;
  static constexpr EFI_STATUS kEnterSetup = 0x88000001;

  uint8_t version;
  uint8_t failed;         // 1: the self test found a fault.
  uint8_t settings_lost;  // 1: the stored settings were reset.
  // Either kEnterSetup or `enter_setup` asks for setup.
  EFI_STATUS (*ShowNotice)(uint8_t* enter_setup);
  void* reserved[2];
  EFI_STATUS (*Prepare)();
};
static_assert(offsetof(FailureNoticeProtocol, Prepare) == 4 * sizeof(void*));

struct FailureCheckProtocol {
  static constexpr EFI_GUID kGuid = "E9B69347-0A01-43BE-99C1-85C0E146D4E0"_guid;

  // EFI_SUCCESS when the notice applies.
  EFI_STATUS (*Check)(FailureNoticeProtocol* notice);
};
