// The drives whose security the platform's drive driver offers, as the engine knows them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/uefi/protocols/hii.h"
#include "platform/vendor/hdd_security.h"

struct HddSecDrive {
  HddSecurityProtocol* security = nullptr;
  EFI_HANDLE handle = nullptr;
  StringId model = 0;
  StringId label = 0;
  bool locked = false;
  bool unlocked_with_master = false;
  bool asked = false;
  // What unlocked it, so that the password can be removed without asking again.
  std::array<uint8_t, kHddPasswordBytes + 1> unlock_password = {};
};

inline std::vector<HddSecDrive> HddSecDriveList;
inline uint16_t HddSecDriveCount = 0;
inline bool HddSecFrozen = false;

// Enumerates the drives afresh when their set has changed. Returns their number.
uint16_t HddSecBuildDriveList();
