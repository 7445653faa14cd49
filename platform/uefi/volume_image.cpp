#include "platform/uefi/volume_image.h"

#include <algorithm>

#include "platform/base/byte_reader.h"
#include "platform/uefi/firmware_files.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/firmware_volume.h"
#include "platform/uefi/protocols/firmware_volume_block.h"

namespace {

constexpr EFI_GUID kFileSystem2Guid = "8C8CE578-8A3D-4F1C-9935-896185C32DD3"_guid;
constexpr EFI_GUID kFileSystem3Guid = "5473C07A-3DCB-4DCA-BD6F-1E9689E7349A"_guid;
constexpr uint32_t kErasePolarity = 0x00000800;
constexpr size_t kExtHeaderSizeOffset = 16;
constexpr size_t kFileAlignment = 8;
constexpr size_t kSectionAlignment = 4;

struct FileHeader {
  EFI_GUID name;
  uint8_t header_checksum;
  uint8_t file_checksum;
  uint8_t type;
  uint8_t attributes;
  uint8_t size[3];
  uint8_t state;

  size_t Size() const { return size[0] | size[1] << 8 | size[2] << 16; }
};
static_assert(sizeof(FileHeader) == 24);

constexpr uint8_t kLargeFile = 0x01;
constexpr uint8_t kFileDataValid = 0x04;
constexpr uint8_t kStatesAboveDataValid = 0xF8;
constexpr size_t kSectionHeaderSize = 4;
constexpr uint32_t kExtendedSectionSize = 0xFFFFFF;
constexpr uint8_t kDisposableSection = 0x03;

using Lookup = VolumeSectionLookup;

// The header's bytes, but for the file's checksum and its state, add up to zero.
bool HeaderChecksumHolds(ByteView header) {
  uint8_t sum = 0;
  for (size_t i = 0; i < header.size(); ++i) {
    if (i != offsetof(FileHeader, file_checksum) && i != offsetof(FileHeader, state))
      sum = static_cast<uint8_t>(sum + header[i]);
  }
  return sum == 0;
}

bool IsEncapsulation(uint8_t type) {
  return type == EFI_SECTION_COMPRESSION || type == EFI_SECTION_GUID_DEFINED ||
         type == kDisposableSection;
}

Lookup FindInFile(ByteView body, uint8_t section_type, size_t instance) {
  for (ByteReader in(body); in.Remaining() >= kSectionHeaderSize;) {
    const size_t start = in.Offset();
    const uint32_t size = in.U24();
    const uint8_t type = in.U8();
    if (size == kExtendedSectionSize || size < kSectionHeaderSize || IsEncapsulation(type))
      return {};
    const ByteView contents = in.Bytes(size - kSectionHeaderSize);
    if (!in.Ok()) return {};
    if (type == section_type && instance-- == 0) return {Lookup::kFound, contents};
    in.Seek(std::min(body.size(), AlignUp(start + size, kSectionAlignment)));
  }
  return {Lookup::kAbsent, {}};
}

// The first file's offset, past the extended header when there is one.
std::optional<size_t> FirstFileOffset(ByteView volume, const EFI_FIRMWARE_VOLUME_HEADER& header) {
  if (header.ExtHeaderOffset == 0) return header.HeaderLength;
  ByteReader extension(volume);
  extension.Seek(header.ExtHeaderOffset + kExtHeaderSizeOffset);
  const uint32_t size = extension.U32();
  if (!extension.Ok()) return std::nullopt;
  return size_t{header.ExtHeaderOffset} + size;
}

std::optional<ByteView> MappedVolume(EFI_HANDLE handle) {
  auto* blocks = HandleProtocol<EFI_FIRMWARE_VOLUME_BLOCK2_PROTOCOL>(handle);
  EFI_PHYSICAL_ADDRESS address = 0;
  if (!blocks || EFI_ERROR(blocks->GetPhysicalAddress(blocks, &address)) || address == 0)
    return std::nullopt;
  const auto* start = reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(address));
  const auto header =
      LoadAs<EFI_FIRMWARE_VOLUME_HEADER>({start, sizeof(EFI_FIRMWARE_VOLUME_HEADER)});
  if (!header || header->Signature != EFI_FVH_SIGNATURE) return std::nullopt;
  return ByteView(start, header->FvLength);
}

}  // namespace

VolumeSectionLookup FindVolumeSection(ByteView volume, const EFI_GUID& file, uint8_t section_type,
                                      size_t instance) {
  const auto header = LoadAs<EFI_FIRMWARE_VOLUME_HEADER>(volume);
  if (!header || header->Signature != EFI_FVH_SIGNATURE || header->FvLength > volume.size() ||
      (header->FileSystemGuid != kFileSystem2Guid && header->FileSystemGuid != kFileSystem3Guid))
    return {};
  volume = volume.first(header->FvLength);
  const uint8_t erased = header->Attributes & kErasePolarity ? 0xFF : 0x00;
  const std::optional<size_t> first = FirstFileOffset(volume, *header);
  if (!first) return {};

  for (size_t offset = AlignUp(*first, kFileAlignment);
       offset + sizeof(FileHeader) <= volume.size();) {
    const ByteView head = volume.subspan(offset, sizeof(FileHeader));
    if (std::ranges::all_of(head, [erased](uint8_t byte) { return byte == erased; })) break;
    const FileHeader entry = *LoadAs<FileHeader>(head);
    const uint8_t state = erased ? static_cast<uint8_t>(~entry.state) : entry.state;
    if (entry.attributes & kLargeFile || entry.Size() < sizeof(FileHeader) ||
        entry.Size() > volume.size() - offset || !HeaderChecksumHolds(head) ||
        (state & kStatesAboveDataValid) != 0 || !(state & kFileDataValid)) {
      return {};
    }
    if (entry.type != EFI_FV_FILETYPE_FFS_PAD && entry.name == file) {
      if (entry.type == EFI_FV_FILETYPE_RAW) return {};
      return FindInFile(
          volume.subspan(offset + sizeof(FileHeader), entry.Size() - sizeof(FileHeader)),
          section_type, instance);
    }
    offset = AlignUp(offset + entry.Size(), kFileAlignment);
  }
  return {VolumeSectionLookup::kAbsent, {}};
}

EFI_STATUS ViewHandleSection(EFI_HANDLE handle, const EFI_GUID& file, uint8_t section_type,
                             size_t instance, Bytes& storage, ByteView& section) {
  auto* volume = HandleProtocol<EFI_FIRMWARE_VOLUME2_PROTOCOL>(handle);
  if (!volume) return EFI_NOT_FOUND;
  if (const std::optional<ByteView> image = MappedVolume(handle)) {
    const VolumeSectionLookup found = FindVolumeSection(*image, file, section_type, instance);
    if (found.result == VolumeSectionLookup::kAbsent) return EFI_NOT_FOUND;
    if (found.result == VolumeSectionLookup::kFound) {
      section = found.contents;
      return EFI_SUCCESS;
    }
  }
  RETURN_IF_ERROR(ReadVolumeSection(*volume, file, section_type, instance, storage));
  section = storage;
  return EFI_SUCCESS;
}

EFI_STATUS ReadHandleSection(EFI_HANDLE handle, const EFI_GUID& file, uint8_t section_type,
                             size_t instance, Bytes& contents) {
  ByteView section;
  RETURN_IF_ERROR(ViewHandleSection(handle, file, section_type, instance, contents, section));
  if (section.data() == contents.data()) return EFI_SUCCESS;
  if (!TryResize(contents, section.size())) return EFI_OUT_OF_RESOURCES;
  std::ranges::copy(section, contents.begin());
  return EFI_SUCCESS;
}
