#include "engine/core/boot/disks.h"

#include <algorithm>

#include "engine/core/lib/print.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/block_io.h"

namespace {

constexpr NodeKind kDiskNodes[] = {NodeKind::kAtapi, NodeKind::kUsb, NodeKind::kSata,
                                   NodeKind::kNvme, kLegacyDriveNode};
constexpr uint32_t kUnknownBlockSize = 0xFFFF;
constexpr int kMegabyteShift = 20;

const EFI_BLOCK_IO_MEDIA* MediaOf(EFI_HANDLE handle) {
  const auto* block_io = HandleProtocol<EFI_BLOCK_IO_PROTOCOL>(handle);
  return block_io ? block_io->Media : nullptr;
}

// The block device that lies furthest along the path.
EFI_HANDLE LocateBlockDevice(ByteView path) {
  const EFI_DEVICE_PATH_PROTOCOL* rest = AsDevicePath(path);
  EFI_HANDLE handle = nullptr;
  const EFI_STATUS status =
      LibBootServices->LocateDevicePath(&EFI_BLOCK_IO_PROTOCOL::kGuid, &rest, &handle);
  return EFI_ERROR(status) ? nullptr : handle;
}

EFI_HANDLE ParentBlockDevice(EFI_HANDLE handle) {
  std::vector<DevicePathNode> nodes = DevicePathNodes(DevicePathOfHandle(handle));
  if (nodes.size() < 2) return nullptr;
  nodes.pop_back();
  Bytes parent;
  for (const DevicePathNode& node : nodes)
    parent = DevicePathAppendNode(parent, node.kind, node.Data());
  return LocateBlockDevice(parent);
}

bool LeadsToDisk(ByteView path) {
  return std::ranges::any_of(
      kDiskNodes, [path](NodeKind kind) { return DevicePathFindNode(path, kind).has_value(); });
}

}  // namespace

EFI_HANDLE BlockIoFindWholeDisk(EFI_HANDLE handle) {
  for (EFI_HANDLE current = handle; MediaOf(current); current = ParentBlockDevice(current)) {
    if (!MediaOf(current)->LogicalPartition) return current;
  }
  return handle;
}

std::optional<std::u16string> BootDeviceSizeText(ByteView path) {
  if (!LeadsToDisk(path)) return std::nullopt;
  const EFI_BLOCK_IO_MEDIA* media = MediaOf(BlockIoFindWholeDisk(LocateBlockDevice(path)));
  if (!media || !media->MediaPresent || media->BlockSize == kUnknownBlockSize) return std::nullopt;
  return LibFormat(u" (%dMB) ", (media->LastBlock + 1) * media->BlockSize >> kMegabyteShift);
}

std::u16string WithoutTrailingBlanks(std::u16string_view name) {
  while (name.ends_with(u' ')) name.remove_suffix(1);
  return std::u16string(name);
}
