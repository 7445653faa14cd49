#include "engine/core/boot/legacy_order.h"

#include <algorithm>

#include "engine/core/boot/boot_manager.h"
#include "engine/core/boot/legacy_bios.h"
#include "engine/core/hii/hii_strings.h"
#include "engine/core/variables/var_cache.h"
#include "platform/uefi/variables.h"
#include "strings/boot_manager.h"

namespace {

using Group = LegacyDevOrderGroup;

// Kept by number, because deleting an option moves the records.

std::optional<Group> EditedGroup(const BootOptionRecord& option) {
  return BbsReadGroup(option, VarGetCachedOrStored(EngineVarLegacyDevOrder));
}

void ResetPriorities(std::span<BBS_TABLE> table) {
  for (BBS_TABLE& device : table) {
    const uint16_t priority = device.BootPriority;
    if (priority != BBS_DO_NOT_BOOT_FROM && priority != BBS_LOWEST_PRIORITY &&
        priority != BBS_IGNORE_ENTRY) {
      device.BootPriority = BBS_UNPRIORITIZED_ENTRY;
    }
  }
}

using PriorityFilter = bool (*)(uint16_t priority);

// Numbers the enabled devices of the stored group whose priority `may_replace` gives up, and bars
// the disabled ones. False when the group is damaged.
bool BbsAssignGroupPriorities(std::span<BBS_TABLE> table, uint16_t& next,
                              const BootOptionRecord& option, PriorityFilter may_replace) {
  if (option.devices.empty()) return true;
  const std::optional<Bytes> image = ReadVariable(kLegacyDevOrderName, kLegacyDevicesGuid);
  const std::optional<Group> group = image ? BbsReadGroup(option, *image) : std::nullopt;
  if (!group) return false;

  for (const LegacyDeviceRecord& device : option.devices) {
    if (device.bbs_index < table.size() && !OrderContains(group->entries, device.bbs_index)) {
      table[device.bbs_index].BootPriority = BBS_DO_NOT_BOOT_FROM;
    }
  }
  for (const uint16_t entry : group->entries) {
    if (Group::IsEnabled(entry) && entry < table.size() && may_replace(table[entry].BootPriority)) {
      table[entry].BootPriority = next++;
    }
  }
  return true;
}

void BbsAssignPriorities(std::span<BBS_TABLE> table, uint16_t next) {
  const auto is_unset = [](uint16_t priority) { return priority == BBS_UNPRIORITIZED_ENTRY; };
  for (const uint16_t number : ReadOptionOrder(kBootOrderName)) {
    const BootOptionRecord* option = BootFindOption(number);
    if (option && !BbsAssignGroupPriorities(table, next, *option, is_unset)) return;
  }
}

}  // namespace

std::optional<Group> BbsReadGroup(const BootOptionRecord& option, ByteView image) {
  std::optional<Group> group = Group::Parse(image, option.group_offset);
  const bool fits =
      group && !option.devices.empty() && group->entries.size() == option.devices.size();
  return fits ? group : std::nullopt;
}

std::optional<std::u16string> BbsGetGroupDisplayName(const BootOptionRecord& option) {
  if (option.devices.empty()) return option.description;
  const std::optional<Group> group = EditedGroup(option);
  if (!group) return std::nullopt;
  const uint16_t first = group->entries.front();
  if (!Group::IsEnabled(first)) return EngineText(Str::kDisabledInBbsOrder);
  const auto device = std::ranges::find(option.devices, first, &LegacyDeviceRecord::bbs_index);
  return device != option.devices.end() ? device->name : option.description;
}

bool BbsIsGroupDeviceDisabled(const BootOptionRecord& option, size_t device,
                              bool by_order_membership) {
  const std::optional<Group> group = EditedGroup(option);
  if (!group || device >= option.devices.size() ||
      BootIsOptionDisabled(option, by_order_membership)) {
    return true;
  }
  return by_order_membership ? !OrderContains(group->entries, option.devices[device].bbs_index)
                             : !Group::IsEnabled(group->entries[device]);
}

bool BbsGroupIsBootable(const BootOptionRecord& option) {
  const std::optional<Group> group = EditedGroup(option);
  return group && Group::IsEnabled(group->entries.front());
}

BootOptionRecord* BbsCurrentGroup() {
  const std::optional<uint16_t> current = EngineBootManager().current_group_option;
  return current ? BootFindOption(*current) : nullptr;
}

void BbsSelectCurrentGroup(uint16_t n) {
  BootManager& boot = EngineBootManager();
  for (const BootOptionRecord& option : boot.BootOptionList) {
    if (option.IsLegacy() && !boot.IsSuppressed(option) && n-- == 0) {
      boot.current_group_option = option.number;
      return;
    }
  }
}

EFI_STATUS BbsSetPrioritiesForBoot(const BootOptionRecord& option,
                                   std::span<const uint16_t> order) {
  const std::optional<BbsInfo> bbs = BbsGetInfo();
  if (!bbs) return EFI_NOT_FOUND;
  ResetPriorities(bbs->devices);

  const auto is_open = [](uint16_t priority) {
    return priority != 0 && priority != BBS_DO_NOT_BOOT_FROM;
  };
  uint16_t next = 0;
  for (const uint16_t number : order.empty() ? std::span(&option.number, 1) : order) {
    if (const BootOptionRecord* listed = BootFindOption(number)) {
      BbsAssignGroupPriorities(bbs->devices, next, *listed, is_open);
    }
  }
  return EFI_SUCCESS;
}

EFI_STATUS BbsPrioritizeDevice(const BootOptionRecord& option, size_t device) {
  const std::optional<BbsInfo> bbs = BbsGetInfo();
  if (!bbs) return EFI_NOT_FOUND;
  if (device >= option.devices.size()) return EFI_INVALID_PARAMETER;
  const size_t index = option.devices[device].bbs_index;
  if (index >= bbs->devices.size()) return EFI_INVALID_PARAMETER;

  ResetPriorities(bbs->devices);
  bbs->devices[index].BootPriority = 0;
  BbsAssignPriorities(bbs->devices, 1);
  return EFI_SUCCESS;
}
