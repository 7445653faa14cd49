#include "board/flasher/flasher.h"

#include <algorithm>

#include "board/flash/flash_disk.h"
#include "platform/base/byte_reader.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/firmware_volume.h"
#include "platform/vendor/firmware_identity.h"
#include "platform/vendor/flash_update.h"

namespace board {
namespace {

// The flash chip's size.
constexpr size_t kLargestVolume = size_t{16} << 20;
// The gauge moves once for each of these.
constexpr size_t kWriteChunk = size_t{256} << 10;
constexpr uint8_t kErased = 0xFF;
constexpr size_t kFileHeaderSize = 24;
constexpr size_t kSectionHeaderSize = 4;
constexpr uint8_t kFileStateErased = 0xFF;

std::optional<ByteView> VolumeAt(const uint8_t* start, size_t largest) {
  const auto header =
      LoadAs<EFI_FIRMWARE_VOLUME_HEADER>({start, sizeof(EFI_FIRMWARE_VOLUME_HEADER)});
  if (!header || header->Signature != EFI_FVH_SIGNATURE || header->FvLength > largest ||
      header->HeaderLength < sizeof(EFI_FIRMWARE_VOLUME_HEADER) ||
      header->HeaderLength > header->FvLength) {
    return std::nullopt;
  }
  return ByteView(start, header->FvLength);
}

// The raw section of the file that says which firmware this is.
std::optional<FirmwareIdentity> IdentityIn(ByteView volume) {
  const auto header = LoadAs<EFI_FIRMWARE_VOLUME_HEADER>(volume);
  if (!header) return std::nullopt;
  size_t offset = AlignUp(header->HeaderLength, 8);
  while (RangeFits(offset, kFileHeaderSize, volume.size())) {
    ByteReader file(volume.subspan(offset));
    const auto name = file.Read<EFI_GUID>();
    file.Skip(4);
    const uint32_t size = file.U24();
    const uint8_t state = file.U8();
    if (state == kFileStateErased || size < kFileHeaderSize ||
        !RangeFits(offset, size, volume.size()))
      return std::nullopt;
    if (name == FirmwareIdentity::kFileGuid) {
      ByteReader section(volume.subspan(offset + kFileHeaderSize, size - kFileHeaderSize));
      const uint32_t section_size = section.U24();
      const uint8_t type = section.U8();
      if (type != EFI_SECTION_RAW || section_size < kSectionHeaderSize) return std::nullopt;
      return LoadAs<FirmwareIdentity>(section.Bytes(section_size - kSectionHeaderSize));
    }
    offset = AlignUp(offset + size, 8);
  }
  return std::nullopt;
}

}  // namespace

std::optional<FlashImage> FlasherReadImage(const uint8_t* image) {
  if (!image) return std::nullopt;
  std::optional<ByteView> volume;
  // The span is one header long.
  // NOLINTNEXTLINE(bugprone-unchecked-optional-access)
  const auto capsule = *LoadAs<FirmwareCapsuleHeader>({image, sizeof(FirmwareCapsuleHeader)});
  if (capsule.guid == FirmwareCapsuleHeader::kGuid) {
    if (capsule.image_offset < sizeof capsule || capsule.image_offset >= capsule.capsule_size)
      return std::nullopt;
    volume =
        VolumeAt(image + capsule.image_offset,
                 std::min<size_t>(capsule.capsule_size - capsule.image_offset, kLargestVolume));
  } else {
    volume = VolumeAt(image, kLargestVolume);
  }
  const std::optional<FirmwareIdentity> identity = volume ? IdentityIn(*volume) : std::nullopt;
  if (!identity) return std::nullopt;
  return FlashImage{*volume, std::string(identity->Version()), std::string(identity->BuildDate())};
}

uint32_t FlasherWorkUnits() {
  const EFI_BLOCK_IO_PROTOCOL* disk = FindFlashDisk();
  if (!disk) return 0;
  const size_t size = (disk->Media->LastBlock + 1) * disk->Media->BlockSize;
  return static_cast<uint32_t>((size + kWriteChunk - 1) / kWriteChunk);
}

EFI_STATUS FlasherWriteVolume(ByteView volume, uint32_t& remaining, void (*progress)()) {
  EFI_BLOCK_IO_PROTOCOL* disk = FindFlashDisk();
  if (!disk) return EFI_NOT_FOUND;
  const EFI_BLOCK_IO_MEDIA& media = *disk->Media;
  // The whole chip is written, so that nothing of an older image is left behind the new one.
  const size_t size = (media.LastBlock + 1) * media.BlockSize;
  if (volume.size() > size || kWriteChunk % media.BlockSize != 0) return EFI_BAD_BUFFER_SIZE;

  Bytes chunk;
  if (!TryResize(chunk, kWriteChunk)) return EFI_OUT_OF_RESOURCES;
  remaining = static_cast<uint32_t>((size + kWriteChunk - 1) / kWriteChunk);
  for (size_t offset = 0; offset < size; offset += kWriteChunk) {
    const size_t length = std::min(kWriteChunk, size - offset);
    std::fill(chunk.begin(), chunk.end(), kErased);
    if (offset < volume.size()) {
      const size_t taken = std::min(length, volume.size() - offset);
      std::copy_n(volume.begin() + offset, taken, chunk.begin());
    }
    RETURN_IF_ERROR(
        disk->WriteBlocks(disk, media.MediaId, offset / media.BlockSize, length, chunk.data()));
    --remaining;
    if (progress) progress();
  }
  return disk->FlushBlocks(disk);
}

}  // namespace board
