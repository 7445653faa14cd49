#include "gui/setup/dialogs/usb_volumes.h"

#include <optional>

#include "engine/core/lib/print.h"
#include "platform/base/text.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/files.h"
#include "platform/uefi/handles.h"

namespace {

constexpr int kMebibyteShift = 20;

// An optical drive does not count, nor does a disk of another bus behind a USB bridge.
bool IsUsbVolume(EFI_HANDLE handle) {
  bool usb = false;
  for (const DevicePathNode& node : DevicePathNodes(DevicePathOfHandle(handle))) {
    if (node.kind == NodeKind::kCdRom) return false;
    if (node.kind == NodeKind::kUsb) {
      usb = true;
    } else if (node.Type() == NodeType::kMessaging) {
      break;
    }
  }
  return usb;
}

std::optional<uint64_t> SizeInMebibytes(EFI_HANDLE handle) {
  const FilePtr root = OpenVolumeRoot(handle);
  const auto info = root ? GetFileInfo<EFI_FILE_SYSTEM_INFO>(*root) : std::nullopt;
  return info ? std::optional(info->VolumeSize >> kMebibyteShift) : std::nullopt;
}

}  // namespace

EFI_STATUS UsbVolumeScan() {
  UsbVolumeListFree();
  auto& [volumes, usb_volumes] = UsbVolumeList;
  for (const EFI_HANDLE handle : LocateHandles(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid)) {
    const std::u16string path = LibFormat(u"fs%d:\\", volumes.size());
    const std::optional<uint64_t> size = SizeInMebibytes(handle);
    volumes.push_back({handle, path, size ? LibFormat(u"%s [%d MB]", path, *size) : path});
    if (!IsUsbVolume(handle)) continue;
    usb_volumes.push_back(
        {path, size ? LibFormat(u"fs%d:\\ [USB %d MB]", usb_volumes.size(), *size) : path});
  }
  return volumes.empty() ? EFI_UNSUPPORTED : EFI_SUCCESS;
}

void UsbVolumeListFree() { UsbVolumeList = {}; }

size_t UsbVolumeIndexFromPath(std::u16string_view path) {
  size_t index = 0;
  for (size_t i = path.find_first_not_of(u" \tfs"); i < path.size() && IsAsciiDigit(path[i]); ++i) {
    if (__builtin_mul_overflow(index, 10, &index) ||
        __builtin_add_overflow(index, path[i] - u'0', &index)) {
      return SIZE_MAX;
    }
  }
  return index;
}
