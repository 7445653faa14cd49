// Keeps LegacyDevOrder in step with the boot options and the BBS table.

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/core/boot/boot_manager.h"
#include "engine/core/boot/legacy_bios.h"
#include "engine/core/boot/legacy_order.h"
#include "engine/core/boot/numbered_variables.h"
#include "engine/core/boot/order_save.h"
#include "engine/core/lib/events.h"
#include "engine/core/variables/damaged_variables.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/variables.h"
#include "platform/vendor/legacy_dev_order.h"

namespace {

using Group = LegacyDevOrderGroup;

struct Assignment {
  BootOptionRecord* option;
  Group group;
};

bool HasOptionsType(const Group& group, const BootOptionRecord& option) {
  const std::optional<BbsDeviceType> type = option.LegacyType();
  return type && !group.entries.empty() && group.type == static_cast<uint32_t>(*type);
}

// An option may pin its group to one device, by a second path behind its BBS node.
bool BbsOptionMatchesEntry(const BootOptionRecord& option, const Group& group, EFI_HANDLE first) {
  const ByteView pinned = ByteView(option.device_path).subspan(DevicePathSize(option.device_path));
  const ByteView actual = DevicePathOfHandle(first);
  return pinned.empty() || actual.empty() ||
         std::ranges::equal(pinned.first(DevicePathSize(pinned)), actual) ||
         actual.front() == group.type;
}

bool BbsIsDeviceDisabled(const BBS_TABLE& device) {
  const ByteView path = DevicePathOfHandle(device.DeviceHandle);
  if (path.empty()) return true;
  const Bytes disabled = ReadVariable(kDisabledDevsName, kDisabledDevsGuid).value_or(Bytes());
  ByteView rest = disabled;
  while (const size_t size = DevicePathSize(rest)) {
    if (std::ranges::equal(rest.first(size), path)) return true;
    rest = rest.subspan(size);
  }
  return false;
}

// An index may have passed to another device, which the user has not switched off.
void EnableReplacedDevices(Group& group, const BbsInfo& bbs) {
  const bool network = group.type == static_cast<uint32_t>(BbsDeviceType::kEmbeddedNetwork);
  for (uint16_t& entry : group.entries) {
    const uint16_t index = Group::IndexOf(entry);
    if (!Group::IsEnabled(entry) && (network || !BbsIsDeviceDisabled(bbs.devices[index]))) {
      entry = index;
    }
  }
}

void MoveDisabledLast(std::vector<uint16_t>& entries) {
  for (auto position = entries.begin(); position != entries.end(); ++position) {
    const auto enabled = std::find_if(position, entries.end(), Group::IsEnabled);
    if (enabled == entries.end()) return;
    std::swap(*position, *enabled);
  }
}

// Hands out each stored group at most once.
class GroupPool {
 public:
  GroupPool(ByteView image, const BbsInfo& bbs) : stored_(image), bbs_(bbs) {
    for (Group& group : stored_.groups) {
      std::erase_if(group.entries,
                    [&](uint16_t entry) { return Group::IndexOf(entry) >= bbs.devices.size(); });
    }
  }

  bool IsDamaged() const { return stored_.damaged; }

  std::optional<Group> Take(const BootOptionRecord& option) {
    for (Group& group : stored_.groups) {
      if (!HasOptionsType(group, option)) continue;
      const BBS_TABLE& first = bbs_.devices[Group::IndexOf(group.entries.front())];
      if (BbsOptionMatchesEntry(option, group, first.DeviceHandle)) return std::exchange(group, {});
    }
    return std::nullopt;
  }

 private:
  LegacyDevOrderGroups stored_;
  const BbsInfo& bbs_;
};

// Tidies the groups, tells each option about its own, and returns the new image.
Bytes Adopt(std::vector<Assignment>& assignments, const BbsInfo& bbs) {
  ByteWriter image;
  for (auto& [option, group] : assignments) {
    EnableReplacedDevices(group, bbs);
    MoveDisabledLast(group.entries);
    option->group_offset = image.Size();
    option->devices.clear();
    for (const uint16_t entry : group.entries) {
      const uint16_t index = Group::IndexOf(entry);
      option->devices.push_back({index, LegacyDeviceName(bbs, index)});
    }
    group.AppendTo(image);
  }
  return image.Take();
}

void PublishGroupCount(size_t count) {
  PublishCount<LegacyDevVariable>(count);
  PublishCount<LegacyGroupVariable>(0);
}

bool HoldsDevice(const Group& group, uint16_t bbs_index) {
  return std::ranges::any_of(
      group.entries, [bbs_index](uint16_t entry) { return Group::IndexOf(entry) == bbs_index; });
}

// The option's devices in the order of its new group; a device that the group lacks goes last.
void FollowGroup(BootOptionRecord& option, const Group& group) {
  std::vector<LegacyDeviceRecord> ordered;
  for (const uint16_t entry : group.entries) {
    const auto device =
        std::ranges::find(option.devices, Group::IndexOf(entry), &LegacyDeviceRecord::bbs_index);
    if (device != option.devices.end()) ordered.push_back(*device);
  }
  for (const LegacyDeviceRecord& device : option.devices) {
    if (!HoldsDevice(group, device.bbs_index)) ordered.push_back(device);
  }
  option.devices = std::move(ordered);
}

}  // namespace

EFI_STATUS BbsBuildDeviceGroups() {
  const std::optional<BbsInfo> bbs = BbsGetInfo();
  if (!bbs) return EFI_NOT_FOUND;

  uint32_t attributes = kNonVolatileRuntime;
  const auto stored = ReadVariable(kLegacyDevOrderName, kLegacyDevicesGuid, &attributes);
  const OptionOrder stored_order = ReadOptionOrder(kBootOrderName);
  if (!stored || stored_order.empty()) {
    PublishGroupCount(0);
    return EFI_SUCCESS;
  }

  GroupPool pool(*stored, *bbs);
  if (pool.IsDamaged()) {
    VarReportDamaged(kLegacyDevOrderName, "a group runs past its end, so it is left as it is");
  }
  OptionOrder order;
  std::vector<Assignment> assignments;
  for (const uint16_t number : stored_order) {
    BootOptionRecord* option = BootFindOption(number);
    if (!option) continue;
    if (option->IsLegacy()) {
      std::optional<Group> group = pool.Take(*option);
      if (!group && pool.IsDamaged()) return EFI_VOLUME_CORRUPTED;
      if (!group) continue;
      assignments.push_back({option, std::move(*group)});
    }
    order.push_back(number);
  }

  PublishGroupCount(assignments.size());
  RETURN_IF_ERROR(
      WriteVariable(kLegacyDevOrderName, kLegacyDevicesGuid, attributes, Adopt(assignments, *bbs)));
  return WriteOptionOrder(kBootOrderName, order);
}

EFI_STATUS BbsApplyDefaultLegacyDevOrder(Bytes& image, ByteView defaults) {
  const LegacyDevOrderGroups factory(defaults);
  if (factory.damaged) return EFI_VOLUME_CORRUPTED;

  // The image is built anew in boot order: each legacy option takes the default group of its type
  // that holds its first device, wherever that group now lands.
  ByteWriter rebuilt;
  for (const uint16_t number : ReadOptionOrder(kBootOrderName)) {
    BootOptionRecord* option = BootFindOption(number);
    if (!option) break;
    if (!option->IsLegacy() || option->devices.empty()) continue;
    const uint16_t first = option->devices.front().bbs_index;
    const auto group = std::ranges::find_if(factory.groups, [&](const Group& group) {
      return HasOptionsType(group, *option) && HoldsDevice(group, first);
    });
    if (group == factory.groups.end()) continue;
    if (rebuilt.Size() + group->Size() > defaults.size()) break;

    FollowGroup(*option, *group);
    option->group_offset = rebuilt.Size();
    Group edited = *group;
    std::ranges::replace_if(edited.entries, std::not_fn(Group::IsEnabled),
                            EngineBootManager().BootDisabledMarker);
    edited.AppendTo(rebuilt);
  }
  image = rebuilt.Take();
  if (image != ReadVariable(kLegacyDevOrderName, kLegacyDevicesGuid).value_or(Bytes())) {
    SignalEventByGuid(BootOrderChangedEventGuid);
  }
  return EFI_SUCCESS;
}
