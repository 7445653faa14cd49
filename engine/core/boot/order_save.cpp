#include "engine/core/boot/order_save.h"

#include <algorithm>
#include <utility>

#include "engine/core/boot/boot_manager.h"
#include "engine/core/boot/boot_menu.h"
#include "engine/core/boot/legacy_bios.h"
#include "engine/core/boot/legacy_order.h"
#include "engine/core/engine_state.h"
#include "engine/core/hii/hii_strings.h"
#include "engine/core/lib/events.h"
#include "engine/core/variables/var_cache.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/variables.h"
#include "strings/boot_manager.h"

namespace {

using Group = LegacyDevOrderGroup;

// A save tries every write, and reports the first that failed.
class FirstError {
 public:
  void Note(EFI_STATUS status) {
    if (!EFI_ERROR(status_)) status_ = status;
  }
  EFI_STATUS Status() const { return status_; }

 private:
  EFI_STATUS status_ = EFI_SUCCESS;
};

// Everything but the attributes stays as stored: the record's description may have been extended.
EFI_STATUS StoreAttributes(const BootOptionRecord& option) {
  const char16_t* name = option.variable_name.c_str();
  std::optional<Bytes> stored = ReadVariable(name, kGlobalVariableGuid);
  const std::optional<uint32_t> attributes = stored ? LoadAs<uint32_t>(*stored) : std::nullopt;
  if (!attributes || attributes == option.attributes) return EFI_SUCCESS;
  std::ranges::copy(AsBytes(option.attributes), stored->begin());
  return WriteVariable(name, kGlobalVariableGuid, kNonVolatileRuntime, *stored);
}

void ApplyActiveAttributes(const OptionFamily& family, const OptionOrder& edited) {
  for (BootOptionRecord& option : family.options) {
    if (option.IsHidden()) continue;
    option.attributes &= ~LOAD_OPTION_ACTIVE;
    if (OrderContains(edited, option.number)) option.attributes |= LOAD_OPTION_ACTIVE;
  }
}

// The markers give way to the inactive options; one that finds none is dropped.
OptionOrder StoredForm(const OptionFamily& family, const OptionOrder& edited) {
  OptionOrder order;
  auto next = family.options.begin();
  for (const uint16_t number : edited) {
    if (number != family.disabled_marker) {
      order.push_back(number);
      continue;
    }
    next = std::find_if(next, family.options.end(), [](const BootOptionRecord& option) {
      return !option.IsActive() && !option.IsHidden();
    });
    if (next != family.options.end()) order.push_back(next++->number);
  }
  return order;
}

void RemoveDeletedOptions(std::vector<DeletedOption>& deleted_options, const OptionFamily& family,
                          OptionOrder& order, FirstError& result) {
  std::erase_if(deleted_options, [&](const DeletedOption& deleted) {
    if (deleted.order_variable != family.order_variable) return false;
    // A cache entry that the deletion left empty has been read from storage again.
    std::erase(order, deleted.record.number);
    const EFI_STATUS status =
        DeleteVariable(deleted.record.variable_name.c_str(), kGlobalVariableGuid);
    result.Note(status);
    return !EFI_ERROR(status);
  });
}

EFI_STATUS SaveOrder(BootManager& boot, const OptionFamily& family) {
  FirstError result;
  const OptionOrder edited = family.EditedOrder();
  ApplyActiveAttributes(family, edited);
  for (const BootOptionRecord& option : family.options) result.Note(StoreAttributes(option));

  OptionOrder order = StoredForm(family, edited);
  RemoveDeletedOptions(boot.deleted_options, family, order, result);
  if (family.IsBoot() && order != ReadOptionOrder(family.order_name)) {
    SignalEventByGuid(BootOrderChangedEventGuid);
  }
  result.Note(WriteOptionOrder(family.order_name, order));
  return result.Status();
}

// Puts the devices that the user took out of the group into its disabled positions.
Group StoredForm(Group group, const BootOptionRecord& option, ByteWriter& disabled_paths) {
  const std::optional<BbsInfo> bbs = BbsGetInfo();
  auto slot = group.entries.begin();
  for (const auto& [index, name] : option.devices) {
    if (OrderContains(group.entries, index)) continue;
    slot = std::find_if_not(slot, group.entries.end(), Group::IsEnabled);
    if (slot == group.entries.end()) break;
    *slot++ = index | Group::kDisabled;
    if (bbs && index < bbs->devices.size()) {
      disabled_paths.Append(DevicePathOfHandle(bbs->devices[index].DeviceHandle));
    }
  }
  return group;
}

void ReplaceCachedValue(VarIndex index, ByteView value) {
  VarCacheList& current = EngineVarCache().VarCacheCurrent;
  if (index < current.size()) current[index] = ToBytes(value);
}

EFI_STATUS StoreCount(VarIndex index, size_t count) {
  return VarCacheSet(index, 0, static_cast<uint16_t>(count));
}

void RemoveFromEditedOrder(const OptionFamily& family, uint16_t number) {
  OptionOrder order = family.EditedOrder();
  auto position = std::ranges::find(order, number);
  if (position == order.end()) position = std::ranges::find(order, family.disabled_marker);
  if (position != order.end()) order.erase(position);
  family.MoveHiddenLast(order);
  ReplaceCachedValue(family.order_variable, AsBytes(order));
}

EFI_STATUS DeleteOption(BootManager& boot, const OptionFamily& family, uint16_t number,
                        StringId confirmation) {
  // Through the protocol, because the graphical setup puts a message box of its own there.
  auto* post = LocateProtocol<PostServicesProtocol>();
  BootOptionRecord* option = family.Find(number);
  if (!post || !option) return EFI_NOT_FOUND;
  if (option->IsLegacy()) return EFI_UNSUPPORTED;

  const ptrdiff_t position = option - family.options.data();
  boot.deleted_options.push_back({family.order_variable, position, std::move(*option)});
  family.options.erase(family.options.begin() + position);
  RemoveFromEditedOrder(family, number);
  EngineVarCache().SettingsModifiedFlag = true;

  RETURN_IF_ERROR(StoreCount(family.count_variable, family.options.size()));
  if (family.IsBoot()) {
    RETURN_IF_ERROR(StoreCount(EngineVarBootNowCount, BootGetMenuEntryCount()));
  }
  uint8_t button = 0;
  post->PostShowMessageBox(EngineText(Str::kOptionDeletedTitle).c_str(),
                           EngineText(confirmation).c_str(), MessageBoxType::kOk, &button);
  return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS BootSaveBootOrder() {
  BootManager& boot = EngineBootManager();
  return SaveOrder(boot, boot.Boots());
}

EFI_STATUS DriverSaveDriverOrder() {
  BootManager& boot = EngineBootManager();
  return SaveOrder(boot, boot.Drivers());
}

EFI_STATUS BbsSaveLegacyDevOrder() {
  const Bytes old_image = VarGetCachedOrStored(EngineVarLegacyDevOrder);
  ByteWriter edited, stored, disabled_paths;
  std::vector<std::pair<BootOptionRecord*, size_t>> new_offsets;
  for (const uint16_t number : ReadOptionOrder(kBootOrderName)) {
    BootOptionRecord* option = BootFindOption(number);
    if (!option || option->devices.empty()) continue;
    const std::optional<Group> group = BbsReadGroup(*option, old_image);
    if (!group) return EFI_VOLUME_CORRUPTED;
    new_offsets.emplace_back(option, edited.Size());
    group->AppendTo(edited);
    StoredForm(*group, *option, disabled_paths).AppendTo(stored);
  }
  // With legacy boot switched off, the user's order is kept for the day that it comes back.
  if (new_offsets.empty()) return EFI_SUCCESS;

  uint32_t attributes = kNonVolatileRuntime;
  const Bytes image = stored.Take();
  if (image != ReadVariable(kLegacyDevOrderName, kLegacyDevicesGuid, &attributes)) {
    SignalEventByGuid(BootOrderChangedEventGuid);
  }
  RETURN_IF_ERROR(WriteVariable(kLegacyDevOrderName, kLegacyDevicesGuid, attributes, image));
  for (const auto& [option, offset] : new_offsets) option->group_offset = offset;
  ReplaceCachedValue(EngineVarLegacyDevOrder, edited.View());

  if (disabled_paths.Size() == 0) return DeleteVariable(kDisabledDevsName, kDisabledDevsGuid);
  return WriteVariable(kDisabledDevsName, kDisabledDevsGuid, kNonVolatileBoot,
                       disabled_paths.View());
}

EFI_STATUS BootDeleteOption(uint16_t number) {
  BootManager& boot = EngineBootManager();
  return DeleteOption(boot, boot.Boots(), number, Str::kBootOptionDeleted);
}

EFI_STATUS DriverDeleteOption(uint16_t number) {
  BootManager& boot = EngineBootManager();
  return DeleteOption(boot, boot.Drivers(), number, Str::kDriverOptionDeleted);
}

void BootRestoreDeletedOptions() {
  BootManager& boot = EngineBootManager();
  for (; !boot.deleted_options.empty(); boot.deleted_options.pop_back()) {
    auto& [order_variable, position, record] = boot.deleted_options.back();
    std::vector<BootOptionRecord>& options = boot.FamilyOf(order_variable)->options;
    options.insert(options.begin() + std::min(position, std::ssize(options)), std::move(record));
  }
}
