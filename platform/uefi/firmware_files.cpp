#include "platform/uefi/firmware_files.h"

#include <algorithm>

#include "platform/uefi/handles.h"
#include "platform/uefi/owners.h"

namespace {

// The volume hands the section over in a pool block of its own, which is copied.
EFI_STATUS ReadSectionIntoPool(EFI_FIRMWARE_VOLUME2_PROTOCOL& volume, const EFI_GUID& file,
                               uint8_t section_type, size_t instance, Bytes& contents) {
  void* buffer = nullptr;
  size_t size = 0;
  uint32_t authentication = 0;
  RETURN_IF_ERROR(
      volume.ReadSection(&volume, &file, section_type, instance, &buffer, &size, &authentication));
  const PoolPtr<uint8_t> section(static_cast<uint8_t*>(buffer));
  if (!TryResize(contents, size)) return EFI_OUT_OF_RESOURCES;
  std::copy_n(section.get(), size, contents.begin());
  return EFI_SUCCESS;
}

}  // namespace

// A section is read straight into `contents`, which is made as large as the whole file first: the
// pool block that the volume would otherwise fill, and the firmware's clearing of it when it is
// freed, cost more than the read itself for a file of a few hundred kilobytes. A section that
// unpacks to more than its file is read again at its own size.
EFI_STATUS ReadVolumeSection(EFI_FIRMWARE_VOLUME2_PROTOCOL& volume, const EFI_GUID& file,
                             uint8_t section_type, size_t instance, Bytes& contents) {
  size_t file_size = 0;
  uint8_t file_type = 0;
  uint32_t attributes = 0;
  uint32_t authentication = 0;
  if (EFI_ERROR(volume.ReadFile(&volume, &file, nullptr, &file_size, &file_type, &attributes,
                                &authentication)) ||
      file_size == 0) {
    return ReadSectionIntoPool(volume, file, section_type, instance, contents);
  }
  size_t capacity = file_size;
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!TryResize(contents, capacity)) return EFI_OUT_OF_RESOURCES;
    void* buffer = contents.data();
    size_t size = contents.size();
    const EFI_STATUS status =
        volume.ReadSection(&volume, &file, section_type, instance, &buffer, &size, &authentication);
    if (status == EFI_SUCCESS && size <= capacity) {
      contents.resize(size);
      return EFI_SUCCESS;
    }
    if (status != EFI_WARN_BUFFER_TOO_SMALL || size <= capacity) {
      contents.clear();
      return EFI_ERROR(status) ? status : EFI_VOLUME_CORRUPTED;
    }
    capacity = size;
  }
  contents.clear();
  return EFI_VOLUME_CORRUPTED;
}

std::optional<Bytes> ReadFirmwareFile(const EFI_GUID& file, uint8_t section_type) {
  for (EFI_HANDLE handle : LocateHandles(EFI_FIRMWARE_VOLUME2_PROTOCOL::kGuid)) {
    auto* volume = HandleProtocol<EFI_FIRMWARE_VOLUME2_PROTOCOL>(handle);
    Bytes contents;
    if (volume && !EFI_ERROR(ReadVolumeSection(*volume, file, section_type, 0, contents)))
      return contents;
  }
  return std::nullopt;
}
