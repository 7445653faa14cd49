#include "tests/support/boot_classes.h"

#include <utility>

#include "engine/core/boot/boot_manager.h"
#include "platform/uefi/device_path.h"

Bytes CdromPath() { return DevicePathAppendNode({}, NodeKind::kCdRom, Bytes(20, 0)); }

Bytes BbsPath(BbsDeviceType type) {
  return DevicePathAppendNode({}, NodeKind::kBbs, Bytes{static_cast<uint8_t>(type), 0, 0, 0, 0});
}

void KnowBootOption(uint16_t number, const Bytes& path, std::u16string description,
                    uint32_t attributes) {
  if (BootFindOption(number)) return;
  BootOptionRecord record;
  record.number = number;
  record.attributes = attributes;
  record.device_path = path;
  record.description = std::move(description);
  EngineBootManager().BootOptionList.push_back(std::move(record));
}
