// The variables through which the setup engine and the board's forms meet: the counters that size
// the dynamic lists, and the images of the factory defaults.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/uefi/types.h"
#include "platform/uefi/variables.h"

// Shared by `LegacyDevOrder` and its two counters.
constexpr EFI_GUID kLegacyDevicesGuid = "A56074DB-65FE-45F7-BD21-2D2BDD8E9652"_guid;

// Each of these two variables is the image of a whole NVRAM store.
constexpr EFI_GUID kDefaultImagesGuid = "4599D26F-1A11-49B8-B91F-858745CFF824"_guid;
constexpr char16_t kStdDefaultsName[] = u"StdDefaults";
constexpr char16_t kMfgDefaultsName[] = u"MfgDefaults";

// The number of boot options.
struct BootManagerVariable {
  static constexpr char16_t kName[] = u"BootManager";
  static constexpr EFI_GUID kGuid = "B4909CF3-7B93-4751-9BD8-5BA8220B9BB2"_guid;
  static constexpr uint32_t kAttributes = kVolatileBoot;

  uint16_t count;
};

// The number of boot menu entries.
struct BootNowCountVariable {
  static constexpr char16_t kName[] = u"BootNowCount";
  static constexpr EFI_GUID kGuid = "052E6EB0-F240-42C5-8309-45874545C6B4"_guid;
  static constexpr uint32_t kAttributes = kVolatileBoot;

  uint16_t count;
};

// The number of driver options.
struct DriverManagerVariable {
  static constexpr char16_t kName[] = u"DriverManager";
  static constexpr EFI_GUID kGuid = "C0B4FB05-15E5-4588-9FE9-B3D39C067715"_guid;
  static constexpr uint32_t kAttributes = kVolatileBoot;

  uint16_t count;
};

// The number of legacy device groups.
struct LegacyDevVariable {
  static constexpr char16_t kName[] = u"LegacyDev";
  static constexpr EFI_GUID kGuid = kLegacyDevicesGuid;
  static constexpr uint32_t kAttributes = kVolatileBoot;

  uint16_t count;
};

// The number of devices in the legacy group that is being edited.
struct LegacyGroupVariable {
  static constexpr char16_t kName[] = u"LegacyGroup";
  static constexpr EFI_GUID kGuid = kLegacyDevicesGuid;
  static constexpr uint32_t kAttributes = kVolatileBoot;

  uint16_t count;
};

// The number of formsets that other drivers publish.
struct DynamicPageCountVariable {
  static constexpr char16_t kName[] = u"DynamicPageCount";
  static constexpr EFI_GUID kGuid = "B63BF800-F267-4F55-9217-E97FB3B69846"_guid;
  static constexpr uint32_t kAttributes = kVolatileBoot;

  uint64_t count;
};

// The number of drivers that report their health; the board keeps it.
struct DriverHealthCountVariable {
  static constexpr char16_t kName[] = u"DriverHealthCount";
  static constexpr EFI_GUID kGuid = "6F0C52B1-9D43-4E7A-8B25-C1A7E4D0936F"_guid;
  static constexpr uint32_t kAttributes = kVolatileBoot;

  uint16_t count;
};

// The number of controllers of the driver whose health is being shown.
struct DrvHealthCtrlCntVariable {
  static constexpr char16_t kName[] = u"DrvHealthCtrlCnt";
  static constexpr EFI_GUID kGuid = "58279C2D-FB19-466E-B42E-CD437016DC25"_guid;
  static constexpr uint32_t kAttributes = kVolatileBoot;

  uint64_t count;
};
