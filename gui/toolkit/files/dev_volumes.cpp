#include "gui/toolkit/files/dev_volumes.h"

#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/block_io.h"
#include "platform/uefi/protocols/firmware_volume.h"
#include "platform/uefi/protocols/loaded_image.h"

DevVolumes DevVolumesRefresh() {
  return {.block_devices = LocateHandles(EFI_BLOCK_IO_PROTOCOL::kGuid),
          .firmware_volumes = LocateHandles(EFI_FIRMWARE_VOLUME2_PROTOCOL::kGuid),
          .load_file_devices = LocateHandles(EFI_LOAD_FILE_PROTOCOL::kGuid),
          .file_systems = LocateHandles(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid)};
}

std::u16string DevVolumeLabel(EFI_HANDLE volume) {
  const FilePtr root = OpenVolumeRoot(volume);
  if (!root) return {};
  const Bytes information = DevReadFileInformation(*root, EFI_FILE_SYSTEM_INFO::kGuid);
  std::u16string label;
  for (size_t offset = sizeof(EFI_FILE_SYSTEM_INFO);; offset += sizeof(char16_t)) {
    const char16_t character = LoadAs<char16_t>(information, offset).value_or(0);
    if (character == 0) return label;
    label.push_back(character);
  }
}

Bytes DevReadFileInformation(EFI_FILE_PROTOCOL& file, const EFI_GUID& type) {
  size_t size = 0;
  Bytes information;
  if (file.GetInfo(&file, &type, &size, nullptr) != EFI_BUFFER_TOO_SMALL ||
      !TryResize(information, size) ||
      EFI_ERROR(file.GetInfo(&file, &type, &size, information.data()))) {
    return {};
  }
  return information;
}
