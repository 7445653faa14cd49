// The variables that hold passwords and the access that they gave.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/uefi/types.h"
#include "platform/uefi/variables.h"

constexpr size_t kSetupPasswordLength = 20;
constexpr size_t kDrivePasswordLength = 32;

enum class LogoMode : uint8_t {
  kOff = 0,     // the text console
  kScaled = 1,  // the logo, scaled for the screen
  kNative = 2,  // the logo in the monitor's own mode, handed on to the operating system
};

#pragma pack(push, 1)
// The setup passwords, encoded; a field of zeros is no password.
struct ZankuvSetupVariable {
  static constexpr char16_t kName[] = u"ZANKUVSetup";
  static constexpr EFI_GUID kGuid = "C811FA38-42C8-4579-A9BB-60E94EDDFB34"_guid;
  static constexpr uint32_t kAttributes = kNonVolatileBoot;

  char16_t user_password[kSetupPasswordLength];
  char16_t administrator_password[kSetupPasswordLength];
  LogoMode logo_mode;
};
#pragma pack(pop)

static_assert(sizeof(ZankuvSetupVariable) == 81);
static_assert(offsetof(ZankuvSetupVariable, administrator_password) == 40);

// What the setup passwords are hashed with. It is made once; without it none of them matches.
struct PasswordSaltVariable {
  static constexpr char16_t kName[] = u"PasswordSalt";
  static constexpr EFI_GUID kGuid = "6B0D5E27-93C4-4A71-B8F2-1E7A40C95D63"_guid;
  static constexpr uint32_t kAttributes = kNonVolatileBoot;

  uint8_t bytes[16];
};

struct SystemAccessVariable {
  static constexpr char16_t kName[] = u"SystemAccess";
  static constexpr EFI_GUID kGuid = "E770BB69-BCB4-4D04-9E97-23FF9456FEAC"_guid;
  static constexpr uint32_t kAttributes = kVolatileBoot;

  uint8_t user_only;  // 1: entered with the user password; 0: full access
};

// What the drive security page shows of the current drive. Every flag is 0 or 1.
struct IdeSecDevVariable {
  static constexpr char16_t kName[] = u"IDESecDev";
  static constexpr EFI_GUID kGuid = "3DD0DE67-02D7-4129-914A-9F377CC34B0D"_guid;
  static constexpr uint32_t kAttributes = kVolatileBoot;

  uint16_t drive_count;
  uint16_t supported;
  uint16_t enabled;
  uint16_t locked;
  uint16_t frozen;
  uint16_t user_password_set;
  uint16_t master_password_set;
  uint16_t master_password_allowed;
  uint16_t master_password_shown;
  char16_t user_password[kDrivePasswordLength];
  char16_t master_password[kDrivePasswordLength];
};

static_assert(sizeof(IdeSecDevVariable) == 146);
static_assert(offsetof(IdeSecDevVariable, user_password) == 18);
static_assert(offsetof(IdeSecDevVariable, master_password) == 82);
