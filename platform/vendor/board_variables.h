// The board's smaller settings variables.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/uefi/types.h"
#include "platform/vendor/setup_variable.h"

// Which optional items of the setup program this board has. Every field is a flag.
struct SiBoardItemControlVariable {
  static constexpr char16_t kName[] = u"SIBoardItemControl";
  static constexpr EFI_GUID kGuid = "0024FD50-3BC1-436C-BDDD-2C92515C1285"_guid;
  static constexpr uint32_t kAttributes = kVolatileBoot;

  uint8_t reserved_0;
  uint8_t boot_menu_hot_key;  // F8 in ZO Mode
  uint8_t reserved_2[5];
  uint8_t post_key_hint;  // the line under the logo that names the setup keys
  uint8_t reserved_8;
  uint8_t hide_brand_picture;
  uint8_t reserved_10[11];
  uint8_t show_drive_master_password;
  uint8_t reserved_22[2];
  uint8_t internet_update;
  uint8_t reserved_25[4];
};

static_assert(sizeof(SiBoardItemControlVariable) == 29);
static_assert(offsetof(SiBoardItemControlVariable, post_key_hint) == 7);
static_assert(offsetof(SiBoardItemControlVariable, hide_brand_picture) == 9);
static_assert(offsetof(SiBoardItemControlVariable, show_drive_master_password) == 21);
static_assert(offsetof(SiBoardItemControlVariable, internet_update) == 24);

// The tuning switches; two of them follow the ZO System Tuning preset.
struct OcmrSettingsVariable {
  static constexpr char16_t kName[] = u"VARSTORE_OCMR_SETTINGS_NAME";
  static constexpr EFI_GUID kGuid = "C05FBA7D-7A92-49E0-BCEE-233B14DCA803"_guid;
  static constexpr uint32_t kAttributes = kNonVolatileRuntime;

  uint8_t reserved_0[15];
  uint8_t performance_boost;
  uint8_t reserved_16[4];
  uint8_t power_saving;
  uint8_t reserved_21[11];
};

static_assert(offsetof(OcmrSettingsVariable, performance_boost) == 15);
static_assert(offsetof(OcmrSettingsVariable, power_saving) == 20);

// NIMB lighting.
struct SetupLedDataVariable {
  static constexpr char16_t kName[] = u"SetupLedData";
  static constexpr EFI_GUID kGuid = kSetupGuid;
  static constexpr uint32_t kAttributes = kNonVolatileRuntime;

  uint8_t lighting;  // 0 off, 1 on
  uint8_t effect;
  uint8_t brightness;        // percent
  uint8_t standby_lighting;  // the lighting popup sets it along with `lighting`
};

static_assert(sizeof(SetupLedDataVariable) == 4);

struct NetworkStackVariable {
  static constexpr char16_t kName[] = u"NetworkStackVar";
  static constexpr EFI_GUID kGuid = "D1405D16-7AFC-4695-BB12-41459D3695A2"_guid;
  static constexpr uint32_t kAttributes = kNonVolatileRuntime;

  uint8_t enabled;
  uint8_t ipv4_pxe;
  uint8_t ipv6_pxe;
  uint8_t ipv4_http;
  uint8_t ipv6_http;
  uint8_t pxe_wait_seconds;
  uint8_t media_detect_count;
  uint8_t reserved;
};

static_assert(sizeof(NetworkStackVariable) == 8);

struct SecureBootSetupVariable {
  static constexpr char16_t kName[] = u"SecureBootSetup";
  static constexpr EFI_GUID kGuid = kMainFormSetGuid;
  static constexpr uint32_t kAttributes = kNonVolatileBoot;

  uint8_t enabled;
};

enum class SecureKeyState : uint8_t {
  kAbsent = 0,
  kPresent = 1,
  kDefault = 2,
  kDefaultAndMore = 3,
  kVendorCertificate = 4,
};

// What each Secure Boot key variable holds.
struct SecureVarPresentVariable {
  static constexpr char16_t kName[] = u"SecureVarPresent";
  static constexpr EFI_GUID kGuid = kMainFormSetGuid;
  static constexpr uint32_t kAttributes = kVolatileBoot;

  SecureKeyState dbx;
  SecureKeyState dbt;
  SecureKeyState dbr;
  SecureKeyState db;
  SecureKeyState kek;
  SecureKeyState pk;
};

static_assert(sizeof(SecureVarPresentVariable) == 6);

// How long the power-on screen waits for a key.
struct BootTimeoutVariable {
  static constexpr char16_t kName[] = u"BootTimeout";
  static constexpr EFI_GUID kGuid = kSetupGuid;
  static constexpr uint32_t kAttributes = kNonVolatileRuntime;

  uint16_t seconds;  // 0xFFFF: until a key is pressed
};

// Missing or 1 in the factory, where updates come from the server for unreleased firmware.
struct FactoryTestVariable {
  static constexpr char16_t kName[] = u"FTMActiveFlag";
  static constexpr EFI_GUID kGuid = "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"_guid;
  static constexpr uint32_t kAttributes = kNonVolatileBoot;

  uint8_t active;
};
