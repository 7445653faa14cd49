// Names for the devices of the BBS table.

#include "engine/core/boot/disks.h"
#include "engine/core/boot/legacy_bios.h"
#include "engine/core/hii/hii_strings.h"
#include "engine/core/lib/print.h"
#include "platform/base/byte_reader.h"
#include "platform/hardware/hardware.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/block_io.h"
#include "strings/boot_manager.h"

namespace {

constexpr size_t kMaxNameLength = 50;

template <typename... Args>
std::u16string Text(StringId format, const Args&... args) {
  return LibFormat(EngineText(format), args...);
}

// A field at an offset from the start of the node; 0 when the node is too short.
template <typename T>
T Field(const DevicePathNode& node, size_t offset) {
  return LoadAs<T>(node.bytes, offset).value_or(0);
}

// The table begins with the floppy; then come the master and the slave of each channel.
bool IsSerialAta(size_t bbs_index, std::span<const HDD_INFO> channels) {
  constexpr size_t kSerialAtaCapabilities = 76;
  constexpr uint16_t kNotReported = 0xFFFF;
  constexpr uint16_t kSignallingSpeeds = 0x6;

  const size_t drive = bbs_index - 1;
  if (bbs_index == 0 || drive / 2 >= channels.size()) return false;
  const uint16_t capabilities =
      channels[drive / 2].IdentifyDrive[drive % 2][kSerialAtaCapabilities];
  return capabilities != kNotReported && (capabilities & kSignallingSpeeds) != 0;
}

std::u16string AtapiName(const DevicePathNode& node, bool serial) {
  constexpr StringId kPositions[] = {Str::kPrimaryMaster, Str::kPrimarySlave, Str::kSecondaryMaster,
                                     Str::kSecondarySlave};
  const bool secondary = Field<uint8_t>(node, 4) != 0;
  const bool slave = Field<uint8_t>(node, 5) != 0;
  const int position = slave + 2 * secondary;
  return serial ? Text(Str::kSataPosition, position) : Text(kPositions[position]);
}

std::u16string MacName(const DevicePathNode& node) {
  constexpr size_t kEthernetAddressSize = 6;
  std::u16string address;
  for (const uint8_t byte : ByteReader(node.Data()).Bytes(kEthernetAddressSize)) {
    address += LibFormat(address.empty() ? u"%02X" : u":%02X", byte);
  }
  return Text(Str::kMacDevice, address);
}

std::u16string UsbClassName(uint8_t device_class) {
  constexpr uint8_t kPhysical = 5;
  constexpr uint8_t kMassStorage = 8;
  if (device_class == kPhysical) return Text(Str::kUsbPhysicalDevice, device_class);
  if (device_class == kMassStorage) return Text(Str::kUsbMassStorageDevice, device_class);
  return Text(Str::kUsbClassDevice, device_class);
}

std::optional<std::u16string> ConnectionName(const DevicePathNode& node, bool serial_ata) {
  switch (node.kind) {
    case NodeKind::kAtapi:
      return AtapiName(node, serial_ata);
    case NodeKind::kScsi:  // Target and unit.
      return Text(Str::kScsiDevice, Field<uint16_t>(node, 4), Field<uint16_t>(node, 6));
    case NodeKind::kFibreChannel:  // World-wide name and unit.
      return Text(Str::kFibreChannelDevice, Field<uint64_t>(node, 8), Field<uint64_t>(node, 16));
    case NodeKind::kIeee1394:
      return Text(Str::kIeee1394Device);
    case NodeKind::kUsb:  // The parent's port.
      return Text(Str::kUsbPortDevice, Field<uint8_t>(node, 4));
    case NodeKind::kI2o:  // Target id.
      return Text(Str::kI2oDevice, Field<uint32_t>(node, 4));
    case NodeKind::kInfiniBand:  // Device id.
      return Text(Str::kInfiniBandDevice, Field<uint64_t>(node, 40));
    case NodeKind::kMessagingVendor:
      return Text(Str::kVendorDevice);
    case NodeKind::kMacAddress:
      return MacName(node);
    case NodeKind::kIpv4:  // Local port.
      return Text(Str::kIpv4Device, Field<uint16_t>(node, 12));
    case NodeKind::kIpv6:  // Local port.
      return Text(Str::kIpv6Device, Field<uint16_t>(node, 36));
    case NodeKind::kUart:  // Baud rate.
      return Text(Str::kUartDevice, Field<uint64_t>(node, 8));
    case NodeKind::kUsbClass:
      return UsbClassName(Field<uint8_t>(node, 8));
    case NodeKind::kLogicalUnit:
      return Text(Str::kUsbLogicalDevice, Field<uint8_t>(node, 4));
    case NodeKind::kSata:  // The adapter's port.
      return Text(Str::kSataDevice, Field<uint16_t>(node, 4));
    case NodeKind::kIscsi:  // Unit.
      return Text(Str::kIscsiDevice, Field<uint64_t>(node, 8));
    default:
      return std::nullopt;
  }
}

StringId TypeName(BbsDeviceType type) {
  switch (type) {
    case BbsDeviceType::kFloppy:
      return Str::kBbsFloppy;
    case BbsDeviceType::kHardDisk:
      return Str::kBbsHardDisk;
    case BbsDeviceType::kCdRom:
      return Str::kBbsCdRom;
    case BbsDeviceType::kUsb:
      return Str::kBbsUsb;
    case BbsDeviceType::kEmbeddedNetwork:
      return Str::kBbsEmbeddedNetwork;
    case BbsDeviceType::kBev:
      return Str::kBbsBev;
    case BbsDeviceType::kPcmcia:
      break;
  }
  return Str::kBbsUnknown;
}

// The text that the device's option ROM keeps in real-mode memory.
std::optional<std::u16string> ReadDescription(const BBS_TABLE& device) {
  const uint64_t address = uint64_t{device.DescStringSegment} * 16 + device.DescStringOffset;
  if (address == 0) return std::nullopt;
  std::u16string text;
  while (text.size() < kMaxNameLength) {
    const uint8_t character = hw::MmioRead8(address + text.size());
    if (character == 0) break;
    text.push_back(character);
  }
  return text;
}

bool NamesDrive(const DevicePathNode& node, const BBS_TABLE& device) {
  ByteReader in(node.Data());
  return in.U8() == device.Bus && in.U8() == device.Device && in.U8() == device.Function &&
         in.U64() == device.AssignedDriveNumber && in.Ok();
}

// A drive behind an option ROM has no handle in the table, only the number that the ROM gave it.
ByteView FindDiskPath(const BBS_TABLE& device) {
  const ByteView own = DevicePathOfHandle(device.DeviceHandle);
  if (!own.empty() || device.DeviceType == BbsDeviceType::kCdRom) return own;
  for (EFI_HANDLE disk : LocateHandles(EFI_BLOCK_IO_PROTOCOL::kGuid)) {
    const ByteView path = DevicePathOfHandle(disk);
    const std::optional<DevicePathNode> node = DevicePathFindNode(path, kLegacyDriveNode);
    if (node && NamesDrive(*node, device)) return path;
  }
  return {};
}

}  // namespace

std::optional<std::u16string> LegacyDeviceNameFromPath(EFI_HANDLE handle, size_t bbs_index,
                                                       std::span<const HDD_INFO> channels) {
  std::optional<std::u16string> name;
  for (const DevicePathNode& node : DevicePathNodes(DevicePathOfHandle(handle))) {
    if (const auto text = ConnectionName(node, IsSerialAta(bbs_index, channels))) {
      name = text->substr(0, kMaxNameLength);
    }
  }
  return name;
}

std::u16string LegacyDeviceName(const BbsInfo& bbs, size_t index) {
  const BBS_TABLE& device = bbs.devices[index];
  std::optional<std::u16string> name = ReadDescription(device);
  if (!name) {
    const auto connection = LegacyDeviceNameFromPath(device.DeviceHandle, index, bbs.channels);
    name = LibFormat(u"%s %s", connection.value_or(Text(Str::kBbsUnknown)),
                     Text(TypeName(device.DeviceType)));
  }
  const std::optional<std::u16string> size = BootDeviceSizeText(FindDiskPath(device));
  if (!size) return name->substr(0, kMaxNameLength);
  return LibFormat(u"%s %s ", WithoutTrailingBlanks(*name), *size).substr(0, kMaxNameLength - 1);
}
