// The variables that steer the power-on flow.
#pragma once

#include <cstdint>

#include "platform/uefi/types.h"
#include "platform/uefi/variables.h"

struct EnterZoUpdateVariable {
  static constexpr char16_t kName[] = u"EnterZoUpdate";
  static constexpr EFI_GUID kGuid = "96569704-FCF8-4D11-9972-95C0E1FF65B7"_guid;
  static constexpr uint32_t kAttributes = kNonVolatileRuntime;

  uint8_t requested;  // 1: start in the flash tool
};

struct CmosFailFlagVariable {
  static constexpr char16_t kName[] = u"CMOSfailflag";
  static constexpr EFI_GUID kGuid = "C89DC9C7-5105-472C-A743-B1621E142B41"_guid;
  static constexpr uint32_t kAttributes = kNonVolatileRuntime;

  uint8_t reserved;
  uint8_t notice_pending;
};

struct CheckUserPswVariable {
  static constexpr char16_t kName[] = u"CheckUserPSW";
  static constexpr EFI_GUID kGuid = "EF08280A-BC68-491B-AB3B-592562DAE583"_guid;

  uint8_t always;  // non-zero: ask for the user password at every power-on
};

// Written when a boot starts from the boot menu.
struct BbsPopupCalledVariable {
  static constexpr char16_t kName[] = u"BbsPopupCalled";
  static constexpr EFI_GUID kGuid = "B540A530-6978-4DA7-91CB-7207D764D262"_guid;
  static constexpr uint32_t kAttributes = kVolatileBoot;

  uint32_t signature = 0x55AA55AA;
};

// The factory's orders, to which loading the defaults returns.
constexpr char16_t kDefaultBootOrderName[] = u"DefaultBootOrder";
constexpr EFI_GUID kDefaultBootOrderGuid = "45CF35F6-0D6E-4D04-856A-0370A5B16F53"_guid;
constexpr char16_t kDefaultDriverOrderName[] = u"DefaultDriverOrder";
constexpr EFI_GUID kDefaultDriverOrderGuid = "DE788BED-B6E2-4290-BDC8-2ABB65D62178"_guid;
constexpr char16_t kDefaultLegacyDevOrderName[] = u"DefaultLegacyDevOrder";
constexpr EFI_GUID kDefaultLegacyDevOrderGuid = "3C4EAD08-45AE-4315-8D15-A60EAA8CAF69"_guid;
