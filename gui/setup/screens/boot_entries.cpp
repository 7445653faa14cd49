#include "gui/setup/screens/boot_entries.h"

#include <algorithm>

#include "engine/core/boot/boot_options.h"
#include "gui/setup/theme.h"
#include "platform/uefi/protocols/device_path.h"

namespace {

constexpr uint8_t kMediaNode = 4;
constexpr uint8_t kCdromNode = 2;

// Each class has its own icon, at rest and under the focus or the pointer.
Icon IconOf(BootIconClass kind) {
  switch (kind) {
    case BootIconClass::kFloppy:
      return {Pic::kBootFloppy, Pic::kBootFloppyActive};
    case BootIconClass::kOptical:
      return {Pic::kBootOptical, Pic::kBootOpticalActive};
    case BootIconClass::kUsb:
      return {Pic::kBootUsb, Pic::kBootUsbActive};
    case BootIconClass::kOther:
      break;
  }
  return {Pic::kBootOther, Pic::kBootOtherActive};
}

constexpr ItemStyle kEntryStyle = theme::WithEntryLooks({
    .horizontal_align = ViewAlign::kNear,
    .vertical_align = ViewAlign::kCentre,
    .margin_x = 10,
    .wrap_label = true,
    .icon_size = 32,
    .icon_placement = IconPlacement::kLeft,
});

}  // namespace

BootIconClass BootOptionIconClass(uint16_t number) {
  const BootOptionRecord* option = BootFindOption(number);
  if (!option || option->device_path.size() < sizeof(EFI_DEVICE_PATH_PROTOCOL)) {
    return BootIconClass::kOther;
  }
  if (const std::optional<BbsDeviceType> type = option->LegacyType()) {
    switch (static_cast<uint8_t>(*type)) {
      case static_cast<uint8_t>(BootIconClass::kFloppy):
        return BootIconClass::kFloppy;
      case static_cast<uint8_t>(BootIconClass::kOptical):
        return BootIconClass::kOptical;
      case static_cast<uint8_t>(BootIconClass::kUsb):
        return BootIconClass::kUsb;
      default:
        return BootIconClass::kOther;
    }
  }
  const ByteView path = option->device_path;
  if (path[0] == kMediaNode && path[1] == kCdromNode) return BootIconClass::kOptical;
  return BootIconClass::kOther;
}

NodeId BootEntryIds::Of(BootIconClass kind) const {
  switch (kind) {
    case BootIconClass::kFloppy:
      return floppy;
    case BootIconClass::kOptical:
      return optical;
    case BootIconClass::kUsb:
      return usb;
    case BootIconClass::kOther:
      break;
  }
  return other;
}

void BootEntryAppend(GuiItemNode& list, uint16_t number, Box box, int32_t font_size,
                     const BootEntryIds& ids) {
  const BootIconClass kind = BootOptionIconClass(number);
  GuiItemNode& entry = GuiItemAppendRow(list, {.key = ids.Of(kind),
                                               .type = Widget::kButton,
                                               .box = box,
                                               .style = kEntryStyle,
                                               .icon = IconOf(kind),
                                               .kind = ItemKind::kBootOption,
                                               .extra = {{Prop::kFontSize, font_size}}});
  entry.item.data.index = number;
}

std::vector<uint16_t> BootOrderFromBytes(ByteView value) {
  if (value.size() % sizeof(uint16_t) != 0) return {};
  std::vector<uint16_t> order(value.size() / sizeof(uint16_t));
  for (size_t i = 0; i < order.size(); ++i) {
    order[i] = static_cast<uint16_t>(value[2 * i] | value[2 * i + 1] << 8);
  }
  return order;
}

std::vector<uint16_t> BootOrderRearranged(std::vector<uint16_t> order,
                                          std::span<const uint16_t> sorted) {
  std::vector<bool> taken(order.size(), false);
  std::vector<size_t> places;
  for (const uint16_t number : sorted) {
    for (size_t i = 0; i < order.size(); ++i) {
      if (!taken[i] && order[i] == number) {
        taken[i] = true;
        places.push_back(i);
        break;
      }
    }
  }
  // A number that the order lacks has no place to go back to: the order stays as it was.
  if (places.size() != sorted.size()) return order;
  std::sort(places.begin(), places.end());
  for (size_t k = 0; k < places.size(); ++k) order[places[k]] = sorted[k];
  return order;
}
