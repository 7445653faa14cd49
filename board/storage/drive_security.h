// The security feature set of the board's hard drives: a user and a master password that the drive
// keeps over a power-off, and with which it locks itself at every power-on.
#pragma once

#include <array>

#include "platform/uefi/variables.h"
#include "platform/vendor/hdd_security.h"
#include "platform/vendor/storage_ports.h"

namespace board {

using Password = std::array<uint8_t, kHddPasswordBytes>;

#pragma pack(push, 1)
// What the drives keep on their platters, one record per connector.
struct StoredLock {
  uint8_t user_set;
  uint8_t master_set;
  Password user;
  Password master;
};
struct DriveLocksVariable {
  static constexpr char16_t kName[] = u"BoardDriveLocks";
  static constexpr EFI_GUID kGuid = "5F0B7E61-2C4A-4E8D-9B13-7A64D2E0C1B8"_guid;
  static constexpr uint32_t kAttributes = kNonVolatileBoot;

  StoredLock slots[kStorageSlotCount];
};
#pragma pack(pop)

static_assert(sizeof(DriveLocksVariable) == kStorageSlotCount * 66);

// For every drive that is not an optical one. Runs after InstallDrives.
EFI_STATUS InstallDriveSecurity();

}  // namespace board
