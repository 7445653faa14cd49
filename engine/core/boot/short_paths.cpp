#include "engine/core/boot/short_paths.h"

#include <string>

#include "engine/core/lib/device_paths.h"
#include "platform/base/byte_reader.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/load_option.h"
#include "platform/uefi/owners.h"
#include "platform/uefi/protocols/block_io.h"
#include "platform/uefi/protocols/file_system.h"
#include "platform/uefi/protocols/usb_io.h"

namespace {

// What identifies a partition, wherever its disk is attached and however it has been resized.
struct PartitionId {
  uint32_t number;
  EFI_GUID signature;
  uint8_t signature_type;

  bool operator==(const PartitionId&) const = default;
};

std::optional<PartitionId> ReadPartitionId(const DevicePathNode& node) {
  ByteReader in(node.Data());
  PartitionId id;
  id.number = in.U32();
  in.Skip(2 * sizeof(EFI_LBA));  // Start and size.
  id.signature = in.Guid();
  in.Skip(1);  // The format of the partition table.
  id.signature_type = in.U8();
  return node.kind == NodeKind::kHardDrive && in.Ok() ? std::optional(id) : std::nullopt;
}

// All ones in a class node stand for any value.
template <typename Field>
bool FieldMatches(ByteReader& node, Field actual) {
  const Field wanted = node.Read<Field>();
  return wanted == actual || wanted == static_cast<Field>(~0u);
}

bool MatchesClassNode(ByteReader node, const EFI_USB_DEVICE_DESCRIPTOR& device) {
  return FieldMatches(node, device.IdVendor) && FieldMatches(node, device.IdProduct) &&
         FieldMatches(node, device.DeviceClass) && FieldMatches(node, device.DeviceSubClass) &&
         FieldMatches(node, device.DeviceProtocol) && node.Ok();
}

// Empty when the device has none.
std::u16string ReadSerialNumber(EFI_USB_IO_PROTOCOL& usb, uint8_t string_id) {
  uint16_t* languages = nullptr;
  uint16_t size = 0;
  char16_t* text = nullptr;
  if (string_id == 0 || EFI_ERROR(usb.UsbGetSupportedLanguages(&usb, &languages, &size)) ||
      size < sizeof *languages ||
      EFI_ERROR(usb.UsbGetStringDescriptor(&usb, languages[0], string_id, &text))) {
    return {};
  }
  return PoolPtr<char16_t>(text).get();
}

bool MatchesWwidNode(ByteReader node, EFI_USB_IO_PROTOCOL& usb,
                     const EFI_USB_DEVICE_DESCRIPTOR& device) {
  node.Skip(sizeof(uint16_t));  // The interface.
  if (node.U16() != device.IdVendor || node.U16() != device.IdProduct || !node.Ok()) return false;
  std::u16string serial_number;  // It fills the rest of the node, and need not be terminated.
  while (const char16_t character = node.Read<char16_t>()) serial_number.push_back(character);
  return serial_number == ReadSerialNumber(usb, device.StrSerialNumber);
}

bool UsbDeviceMatches(EFI_HANDLE handle, const DevicePathNode& node) {
  auto* usb = HandleProtocol<EFI_USB_IO_PROTOCOL>(handle);
  EFI_USB_DEVICE_DESCRIPTOR device;
  if (!usb || EFI_ERROR(usb->UsbGetDeviceDescriptor(usb, &device))) return false;
  const ByteReader fields(node.Data());
  return node.kind == NodeKind::kUsbClass ? MatchesClassNode(fields, device)
                                          : MatchesWwidNode(fields, *usb, device);
}

bool HoldsBootFile(EFI_HANDLE volume) {
  EFI_HANDLE trial = nullptr;
  if (!HandleHasProtocol(volume, EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid) ||
      EFI_ERROR(BootLoadImage(DevicePathForFile(volume, kRemovableMediaFile), trial))) {
    return false;
  }
  LibBootServices->UnloadImage(trial);
  return true;
}

// The disk itself and its partitions are all users of its Disk I/O protocol.
EFI_HANDLE FindBootVolume(EFI_HANDLE disk) {
  EFI_OPEN_PROTOCOL_INFORMATION_ENTRY* raw = nullptr;
  size_t count = 0;
  if (EFI_ERROR(LibBootServices->OpenProtocolInformation(disk, &EFI_DISK_IO_PROTOCOL::kGuid, &raw,
                                                         &count))) {
    return nullptr;
  }
  const PoolPtr<EFI_OPEN_PROTOCOL_INFORMATION_ENTRY> users(raw);
  for (const EFI_OPEN_PROTOCOL_INFORMATION_ENTRY& user : std::span(raw, count)) {
    if (HoldsBootFile(user.ControllerHandle)) return user.ControllerHandle;
  }
  return nullptr;
}

}  // namespace

std::optional<Bytes> DevicePathExpandHdShortForm(ByteView path) {
  const std::vector<DevicePathNode> nodes = DevicePathNodes(path);
  const std::optional<PartitionId> wanted =
      nodes.empty() ? std::nullopt : ReadPartitionId(nodes.front());
  if (!wanted) return std::nullopt;

  for (EFI_HANDLE handle : LocateHandles(EFI_BLOCK_IO_PROTOCOL::kGuid)) {
    if (!HandleProtocol<EFI_BLOCK_IO_PROTOCOL>(handle)->Media->LogicalPartition) continue;
    const ByteView partition = DevicePathOfHandle(handle);
    const std::vector<DevicePathNode> route = DevicePathNodes(partition);
    if (!route.empty() && ReadPartitionId(route.back()) == wanted) {
      return DevicePathJoin(partition, path.subspan(nodes.front().bytes.size()));
    }
  }
  return std::nullopt;
}

EFI_HANDLE UsbBootDeviceFindFileSystem(ByteView path) {
  const std::vector<DevicePathNode> nodes = DevicePathNodes(path);
  if (nodes.empty()) return nullptr;
  const DevicePathNode& first = nodes.front();
  if (first.kind != NodeKind::kUsbClass && first.kind != NodeKind::kUsbWwid) return nullptr;

  for (EFI_HANDLE device : LocateHandles(EFI_USB_IO_PROTOCOL::kGuid)) {
    if (!UsbDeviceMatches(device, first)) continue;
    if (EFI_HANDLE volume = FindBootVolume(device)) return volume;
  }
  return nullptr;
}

EFI_STATUS BootLoadImage(ByteView path, EFI_HANDLE& image) {
  image = nullptr;
  const EFI_STATUS status = LibBootServices->LoadImage(/*boot_policy=*/true, gImageHandle,
                                                       AsDevicePath(path), nullptr, 0, &image);
  // This one failure loads the image all the same, for a caller that might come to trust it.
  if (status == EFI_SECURITY_VIOLATION && image) LibBootServices->UnloadImage(image);
  return status;
}
