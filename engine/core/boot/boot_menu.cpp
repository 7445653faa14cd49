#include "engine/core/boot/boot_menu.h"

#include <vector>

#include "engine/core/boot/boot_manager.h"
#include "engine/core/boot/legacy_order.h"

namespace {

size_t EntriesOf(const BootOptionRecord& option) {
  return option.IsLegacy() ? option.devices.size() : 1;
}

// The enabled options in their order; the disabled ones take the places of the markers.
OptionOrder MenuOrder(BootManager& boot, bool by_order) {
  OptionOrder order;
  if (by_order) {
    order = boot.Boots().EditedOrder();
    if (std::erase(order, boot.BootDisabledMarker) == 0) return order;
  }
  for (const BootOptionRecord& option : boot.BootOptionList) {
    if (!OrderContains(order, option.number)) order.push_back(option.number);
  }
  return order;
}

}  // namespace

uint16_t BootGetMenuEntryCount() {
  size_t count = 0;
  for (const BootOptionRecord& option : EngineBootManager().BootOptionList) {
    count += EntriesOf(option);
  }
  return static_cast<uint16_t>(count);
}

std::optional<BootMenuEntry> BootFindMenuEntry(uint16_t entry, bool by_order) {
  size_t remaining = entry;
  for (const uint16_t number : MenuOrder(EngineBootManager(), by_order)) {
    BootOptionRecord* option = BootFindOption(number);
    if (!option) break;
    if (remaining < EntriesOf(*option)) return BootMenuEntry{option, remaining};
    remaining -= EntriesOf(*option);
  }
  return std::nullopt;
}

std::optional<std::u16string> BootGetMenuEntryName(uint16_t entry, bool by_order) {
  const std::optional<BootMenuEntry> found = BootFindMenuEntry(entry, by_order);
  if (!found || EngineBootManager().IsSuppressed(*found->option)) return std::nullopt;
  const BootOptionRecord& option = *found->option;
  return option.IsLegacy() ? option.devices[found->device].name : option.description;
}

bool BootIsMenuEntryDisabled(uint16_t entry, bool by_order, bool by_order_membership) {
  const std::optional<BootMenuEntry> found = BootFindMenuEntry(entry, by_order);
  if (!found) return true;
  const BootOptionRecord& option = *found->option;
  return option.IsLegacy() ? BbsIsGroupDeviceDisabled(option, found->device, by_order_membership)
                           : BootIsOptionDisabled(option, by_order_membership);
}
