// The in-memory copies of the Boot#### and Driver#### variables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/uefi/load_option.h"
#include "platform/uefi/protocols/legacy_bios.h"
#include "platform/uefi/types.h"

// The type of device that a path names in its leading BBS node; nothing for a UEFI path.
std::optional<BbsDeviceType> BbsPathDeviceType(ByteView path);

// One device of a legacy option's group.
struct LegacyDeviceRecord {
  uint16_t bbs_index = 0;
  std::u16string name;
};

struct BootOptionRecord : LoadOption {
  uint16_t number = 0;
  std::u16string variable_name;

  // Legacy options only: where the option's group lies in LegacyDevOrder, and its devices.
  size_t group_offset = 0;
  std::vector<LegacyDeviceRecord> devices;

  // A legacy option's path starts with a BBS node, which names a type of device.
  bool IsLegacy() const { return LegacyType().has_value(); }
  std::optional<BbsDeviceType> LegacyType() const { return BbsPathDeviceType(device_path); }
};

// The lists themselves are members of the BootManager (boot_manager.h).

// Builds both lists and the hot-key list; outside a fast boot it also rewrites both orders.
EFI_STATUS BootEnumerateOptions();

// Rewrite the order variable (listed options, unlisted ones, inactive ones) and its counters.
void BootRebuildBootOrder();
void DriverRebuildDriverOrder();

// Null when there is no such option. Deleting an option invalidates the pointers.
BootOptionRecord* BootFindOption(uint16_t number);
BootOptionRecord* DriverFindOption(uint16_t number);

// The description; for a legacy option, the name of the first device of its group.
std::u16string BootGetOptionName(const BootOptionRecord& option);

// Judges by the active attribute, or by whether the edited BootOrder names the option.
bool BootIsOptionDisabled(const BootOptionRecord& option, bool by_order_membership);
