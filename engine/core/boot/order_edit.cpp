#include "engine/core/boot/order_edit.h"

#include <algorithm>
#include <utility>

#include "engine/core/boot/boot_manager.h"
#include "engine/core/boot/legacy_order.h"
#include "engine/core/variables/var_cache.h"

namespace {

std::optional<Bytes> SetEntry(const OptionFamily& family, uint16_t value, size_t offset) {
  OptionOrder order = family.EditedOrder();
  // The forms offer a position for every option, even for one that has dropped out of the order.
  order.resize(std::max(order.size(), family.options.size()), family.disabled_marker);
  const size_t position = offset / sizeof(uint16_t);
  if (position >= order.size()) return std::nullopt;

  const auto suppressed = std::ranges::count_if(
      family.options,
      [&family](const BootOptionRecord& option) { return family.IsSuppressed(option); });
  OrderSetEntry(order, position, value, family.disabled_marker, static_cast<size_t>(suppressed));
  return ToBytes(AsBytes(order));
}

// One entry of the group that the BBS priority page is editing.
struct GroupPosition {
  size_t entries_offset;
  std::vector<uint16_t> entries;
  size_t position;
};

std::optional<GroupPosition> LocateInCurrentGroup(ByteView image, size_t offset) {
  const BootOptionRecord* option = BbsCurrentGroup();
  std::optional<LegacyDevOrderGroup> group = option ? BbsReadGroup(*option, image) : std::nullopt;
  if (!group) return std::nullopt;
  const size_t first = option->group_offset + LegacyDevOrderGroup::kHeaderSize;
  if (offset < first || offset >= option->group_offset + group->Size()) return std::nullopt;
  return GroupPosition{first, std::move(group->entries), (offset - first) / sizeof(uint16_t)};
}

}  // namespace

void OrderSetEntry(std::span<uint16_t> order, size_t position, uint16_t value,
                   uint16_t disabled_marker, size_t pinned) {
  const auto target = order.begin() + static_cast<ptrdiff_t>(position);
  if (*target == value) return;

  if (value == disabled_marker) {
    const size_t movable = std::max(order.size() - std::min(pinned, order.size()), position + 1);
    *target = disabled_marker;
    std::rotate(target, target + 1, order.begin() + static_cast<ptrdiff_t>(movable));
    return;
  }

  const auto holder = std::ranges::find(order, value);
  if (*target != disabled_marker) {
    if (holder != order.end()) *holder = *target;
    *target = value;
    return;
  }

  // The enabled entries have no gaps, so the option becomes the last of them.
  const auto first_disabled = std::ranges::find(order, disabled_marker);
  if (holder < first_disabled) {
    std::rotate(holder, holder + 1, first_disabled);
  } else {
    if (holder != order.end()) *holder = disabled_marker;
    *first_disabled = value;
  }
}

std::optional<Bytes> BootOrderSetEntry(uint16_t value, size_t offset) {
  return SetEntry(EngineBootManager().Boots(), value, offset);
}

std::optional<Bytes> DriverOrderSetEntry(uint16_t value, size_t offset) {
  return SetEntry(EngineBootManager().Drivers(), value, offset);
}

std::optional<Bytes> BbsOrderSetEntry(uint16_t value, size_t offset) {
  Bytes image = VarGetCachedOrStored(EngineVarLegacyDevOrder);
  std::optional<GroupPosition> place = LocateInCurrentGroup(image, offset);
  if (!place) return std::nullopt;
  OrderSetEntry(place->entries, place->position, value, EngineBootManager().BootDisabledMarker);
  std::ranges::copy(AsBytes(place->entries),
                    std::span(image).subspan(place->entries_offset).begin());
  return image;
}

uint16_t BbsOrderAdjacentValue(size_t offset, bool up) {
  const auto place = LocateInCurrentGroup(VarGetCachedOrStored(EngineVarLegacyDevOrder), offset);
  const uint16_t marker = EngineBootManager().BootDisabledMarker;
  if (!place) return marker;
  const auto& [entries_offset, entries, position] = *place;

  const uint16_t own = entries[position];
  const bool at_edge = up ? position == 0 : position + 1 == entries.size();
  if (own == marker || at_edge) return own;
  const uint16_t neighbour = entries[up ? position - 1 : position + 1];
  return neighbour == marker ? own : neighbour;
}
