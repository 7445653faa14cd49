#include "board/boot/legacy_bios.h"

#include <algorithm>
#include <array>
#include <string>

#include "board/boot/option_store.h"
#include "board/chipset/chipset.h"
#include "board/log.h"
#include "board/settings.h"
#include "platform/base/text.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/legacy_bios.h"
#include "platform/uefi/variables.h"
#include "platform/vendor/legacy_dev_order.h"
#include "platform/vendor/post_variables.h"

namespace board {
namespace {

constexpr EFI_GUID kLegacyDevicePathGuid = "5C1E9A74-3B0D-4F62-A7C8-E41D92B6035F"_guid;

struct Device {
  BbsDeviceType type;
  std::string_view name;
};

// In the order of the BBS table.
constexpr Device kDevices[] = {
    {BbsDeviceType::kHardDisk, "SATA1: VORN SSD 512"},
    {BbsDeviceType::kHardDisk, "SATA2: VORN HDD 2000"},
    {BbsDeviceType::kCdRom, "SATA3: VORN DVD-RW"},
    {BbsDeviceType::kEmbeddedNetwork, "Onboard LAN Boot Agent"},
};
constexpr uint16_t kDeviceCount = std::size(kDevices);

// One boot option for each type.
constexpr Device kGroups[] = {
    {BbsDeviceType::kHardDisk, "Hard Drive"},
    {BbsDeviceType::kCdRom, "CD/DVD Drive"},
    {BbsDeviceType::kEmbeddedNetwork, "Network Card"},
};

// The names lie in the option ROM area of real-mode memory, one to a slot.
constexpr uint16_t kNameSegment = 0xDF00;
constexpr uint64_t kNameAddress = kNameSegment * 16;
constexpr uint16_t kNameSlotSize = 32;

std::array<BBS_TABLE, kDeviceCount> table;
std::array<Bytes, kDeviceCount> device_paths;

uint64_t ReadNameByte(uint64_t address, size_t /*width*/) {
  const std::string_view name = kDevices[(address - kNameAddress) / kNameSlotSize].name;
  const size_t position = (address - kNameAddress) % kNameSlotSize;
  return position < name.size() ? static_cast<uint8_t>(name[position]) : 0;
}

EFI_STATUS GetBbsInfo(EFI_LEGACY_BIOS_PROTOCOL*, uint16_t* channel_count, HDD_INFO** channels,
                      uint16_t* device_count, BBS_TABLE** devices) {
  *channel_count = 0;
  *channels = nullptr;
  *device_count = kDeviceCount;
  *devices = table.data();
  return EFI_SUCCESS;
}

EFI_STATUS LegacyBoot(EFI_LEGACY_BIOS_PROTOCOL*, const EFI_DEVICE_PATH_PROTOCOL*, uint32_t, void*) {
  std::string tried;
  for (uint16_t priority = 0; priority < kDeviceCount; ++priority) {
    for (size_t index = 0; index < kDeviceCount; ++index) {
      if (table[index].BootPriority != priority) continue;
      tried.append(tried.empty() ? "" : ", ").append(kDevices[index].name);
    }
  }
  Log("legacy: no boot sector on %s", tried.empty() ? "any device" : tried.c_str());
  return EFI_NOT_FOUND;
}

EFI_LEGACY_BIOS_PROTOCOL protocol = {};

EFI_STATUS FillTable() {
  for (uint16_t index = 0; index < kDeviceCount; ++index) {
    Bytes& path = device_paths[index];
    path = DevicePathAppendNode({}, NodeKind::kHardwareVendor,
                                ByteWriter().Guid(kLegacyDevicePathGuid).U16(index).View());
    EFI_HANDLE handle = nullptr;
    RETURN_IF_ERROR(InstallProtocol(handle, AsDevicePath(path)));

    BBS_TABLE& entry = table[index] = {};
    entry.BootPriority = BBS_UNPRIORITIZED_ENTRY;
    entry.DeviceType = kDevices[index].type;
    entry.DescStringSegment = kNameSegment;
    entry.DescStringOffset = static_cast<uint16_t>(index * kNameSlotSize);
    entry.DeviceHandle = handle;
  }
  ClaimRegisters(
      {AddressSpace::kMemory, kNameAddress, kDeviceCount * kNameSlotSize, ReadNameByte, {}});
  return EFI_SUCCESS;
}

Bytes FactoryDeviceOrder() {
  ByteWriter image;
  for (const auto& [type, name] : kGroups) {
    LegacyDevOrderGroup group = {.type = static_cast<uint32_t>(type), .entries = {}};
    for (uint16_t index = 0; index < kDeviceCount; ++index) {
      if (kDevices[index].type == type) group.entries.push_back(index);
    }
    group.AppendTo(image);
  }
  return image.Take();
}

EFI_STATUS KeepDeviceOrder() {
  const Bytes factory = FactoryDeviceOrder();
  RETURN_IF_ERROR(WriteVariable(kDefaultLegacyDevOrderName, kDefaultLegacyDevOrderGuid,
                                kVolatileBoot, factory));
  // The devices never change, so an order of the right size is the user's arrangement of them.
  const std::optional<Bytes> stored = ReadVariable(kLegacyDevOrderName, kLegacyDevicesGuid);
  if (stored && stored->size() == factory.size()) return EFI_SUCCESS;
  return WriteVariable(kLegacyDevOrderName, kLegacyDevicesGuid, kNonVolatileRuntime, factory);
}

LoadOption OptionOf(const Device& group) {
  constexpr uint16_t kNoStatusFlags = 0;
  const Bytes node = ByteWriter().Append(AsBytes(group.type)).U16(kNoStatusFlags).Asciiz("").Take();
  return {.attributes = LOAD_OPTION_ACTIVE,
          .description = Widen(group.name),
          .device_path = DevicePathAppendNode({}, NodeKind::kBbs, node),
          .optional_data = {}};
}

bool IsLegacyOption(const LoadOption& option) {
  return DevicePathFindNode(option.device_path, NodeKind::kBbs).has_value();
}

}  // namespace

EFI_STATUS InstallLegacyBios() {
  if (!settings.legacy_bios) return RemoveBootOptions(IsLegacyOption);

  RETURN_IF_ERROR(FillTable());
  RETURN_IF_ERROR(KeepDeviceOrder());
  std::vector<LoadOption> options;
  for (const Device& group : kGroups) options.push_back(OptionOf(group));
  RETURN_IF_ERROR(KeepBootOptions(options, IsLegacyOption));

  protocol.LegacyBoot = LegacyBoot;
  protocol.GetBbsInfo = GetBbsInfo;
  return InstallProtocol(&protocol);
}

}  // namespace board
