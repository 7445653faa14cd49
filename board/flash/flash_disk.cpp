#include "board/flash/flash_disk.h"

#include "platform/uefi/device_path.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/firmware_volume.h"

namespace board {
namespace {

std::optional<EFI_FIRMWARE_VOLUME_HEADER> ReadHeader(EFI_BLOCK_IO_PROTOCOL& disk) {
  Bytes block(disk.Media->BlockSize);
  if (EFI_ERROR(disk.ReadBlocks(&disk, disk.Media->MediaId, 0, block.size(), block.data())))
    return std::nullopt;
  const auto header = LoadAs<EFI_FIRMWARE_VOLUME_HEADER>(block);
  return header && header->Signature == EFI_FVH_SIGNATURE ? header : std::nullopt;
}

}  // namespace

EFI_BLOCK_IO_PROTOCOL* FindFlashDisk() {
  for (EFI_HANDLE handle : LocateHandles(EFI_BLOCK_IO_PROTOCOL::kGuid)) {
    auto* disk = HandleProtocol<EFI_BLOCK_IO_PROTOCOL>(handle);
    const EFI_BLOCK_IO_MEDIA& media = *disk->Media;
    // A USB stick may call itself fixed, and must never be taken for the firmware.
    if (DevicePathFindNode(DevicePathOfHandle(handle), NodeKind::kUsb)) continue;
    if (media.MediaPresent && !media.RemovableMedia && !media.LogicalPartition && ReadHeader(*disk))
      return disk;
  }
  return nullptr;
}

EFI_STATUS MapFlashVolume(ByteView& volume) {
  EFI_BLOCK_IO_PROTOCOL* disk = FindFlashDisk();
  const auto header = disk ? ReadHeader(*disk) : std::nullopt;
  if (!header) return EFI_NOT_FOUND;
  const EFI_BLOCK_IO_MEDIA& media = *disk->Media;
  if (header->FvLength > (media.LastBlock + 1) * media.BlockSize) return EFI_VOLUME_CORRUPTED;

  const size_t size = AlignUp(header->FvLength, EFI_PAGE_SIZE);
  EFI_PHYSICAL_ADDRESS address = 0;
  RETURN_IF_ERROR(LibBootServices->AllocatePages(AllocateAnyPages, EfiBootServicesData,
                                                 size / EFI_PAGE_SIZE, &address));
  auto* memory = reinterpret_cast<uint8_t*>(address);
  if (const EFI_STATUS status = disk->ReadBlocks(disk, media.MediaId, 0, size, memory);
      EFI_ERROR(status)) {
    LibBootServices->FreePages(address, size / EFI_PAGE_SIZE);
    return status;
  }
  volume = {memory, header->FvLength};
  return EFI_SUCCESS;
}

}  // namespace board
