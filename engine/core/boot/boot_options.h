// The in-memory copies of the Boot#### and Driver#### variables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/uefi/types.h"

inline constexpr uint32_t LOAD_OPTION_ACTIVE = 0x1;
inline constexpr uint32_t LOAD_OPTION_HIDDEN = 0x8;

enum class BbsDeviceType : uint16_t {
  kFloppy = 1,
  kHardDisk = 2,
  kCdRom = 3,
  kUsb = 5,
  kEmbeddedNetwork = 6,
  kBev = 0x80,
};

// One device of a legacy option's group.
struct LegacyDeviceRecord {
  uint16_t bbs_index = 0;
  std::u16string name;
};

struct BootOptionRecord {
  uint16_t number = 0;
  uint32_t attributes = 0;
  std::u16string description;
  Bytes device_path;  // The whole file path list, well-formed; a second path may follow the first.
  Bytes optional_data;

  // Legacy options only: where the option's group lies in LegacyDevOrder, and its devices.
  size_t group_offset = 0;
  std::vector<LegacyDeviceRecord> devices;

  bool IsActive() const { return (attributes & LOAD_OPTION_ACTIVE) != 0; }
  bool IsHidden() const { return (attributes & LOAD_OPTION_HIDDEN) != 0; }

  // A legacy option's path starts with a BBS node, which names a type of device.
  bool IsLegacy() const { return LegacyType().has_value(); }
  std::optional<BbsDeviceType> LegacyType() const;
};

// In the order in which the variables were met.
inline std::vector<BootOptionRecord> BootOptionList;
inline std::vector<BootOptionRecord> DriverOptionList;

// What a disabled position holds in the edited copy of an order: a number that no option has.
inline uint16_t BootDisabledMarker = 0xFFFF;
inline uint16_t DriverDisabledMarker = 0xFFFF;

// Keeps hidden options out of the menus and at the end of the orders. Off in this product.
inline bool SuppressHiddenOptions = false;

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
