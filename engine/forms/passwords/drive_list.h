// The drives whose security the platform's drive driver offers, as the engine knows them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/uefi/protocols/hii.h"
#include "platform/vendor/hdd_security.h"

struct HddSecDrive {
  HddSecurityProtocol* security = nullptr;
  EFI_HANDLE handle = nullptr;
  // The names, and their strings once something shows them (HddSecDriveModel, HddSecDriveLabel).
  std::u16string model_text;
  std::u16string label_text;
  StringId model = 0;
  StringId label = 0;
  bool locked = false;
  bool unlocked_with_master = false;
  bool asked = false;
  // What unlocked it, so that the password can be removed without asking again.
  std::array<uint8_t, kHddPasswordBytes + 1> unlock_password = {};
};

// The power-on round of prompts: the event that runs it whenever security arrives on a drive.
struct HddSecRound {
  EFI_EVENT event = nullptr;
  void* registration = nullptr;
  bool first = true;
};

// The drives of the machine, from the first notification or use in setup to the end of the driver.
// There is one: the drive driver's protocol holds the addresses of the list and of its count.
struct HddSecDrives {
  std::vector<HddSecDrive> HddSecDriveList;  // In the order of the drives' handles.
  uint16_t HddSecDriveCount = 0;
  bool HddSecFrozen = false;  // Once a freeze succeeded.
  // The drive whose page is on show.
  uint16_t HddSecCurrentDrive = 0;
  // The handles that the list was built from.
  std::vector<EFI_HANDLE> enumerated;
  HddSecRound round;
};

HddSecDrives& EngineDrives();

// Enumerates the drives afresh when their set has changed. Returns their number.
uint16_t HddSecBuildDriveList();

// A string in every language of the engine costs a call to the HII database per language, and most
// power-ons show no drive's name, so the strings are added when they are first asked for.
StringId HddSecDriveModel(HddSecDrive& drive);
StringId HddSecDriveLabel(HddSecDrive& drive);
