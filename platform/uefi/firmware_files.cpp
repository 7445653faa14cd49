#include "platform/uefi/firmware_files.h"

#include <algorithm>

#include "platform/uefi/handles.h"
#include "platform/uefi/owners.h"

EFI_STATUS ReadVolumeSection(EFI_FIRMWARE_VOLUME2_PROTOCOL& volume, const EFI_GUID& file,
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

std::optional<Bytes> ReadFirmwareFile(const EFI_GUID& file, uint8_t section_type) {
  for (EFI_HANDLE handle : LocateHandles(EFI_FIRMWARE_VOLUME2_PROTOCOL::kGuid)) {
    auto* volume = HandleProtocol<EFI_FIRMWARE_VOLUME2_PROTOCOL>(handle);
    Bytes contents;
    if (volume && !EFI_ERROR(ReadVolumeSection(*volume, file, section_type, 0, contents)))
      return contents;
  }
  return std::nullopt;
}
