#include "update/zoflash/image_check.h"

#include <lzma.h>

#include <vector>

#include "engine/core/lib/status_code.h"
#include "platform/base/byte_reader.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/owners.h"
#include "platform/uefi/protocols/decompress.h"
#include "platform/uefi/protocols/firmware_volume.h"
#include "platform/vendor/flash_update.h"

namespace {

constexpr size_t kVolumeStep = 4096;
constexpr size_t kVolumeSignatureOffset = 40;
constexpr size_t kUsualVolumeHeader = 72;
constexpr size_t kFileHeaderSize = 24;
constexpr size_t kLargeFileHeaderSize = 32;
constexpr uint8_t kLargeFile = 0x01;
constexpr uint8_t kErasedState = 0xFF;
constexpr size_t kSectionHeaderSize = 4;
constexpr size_t kLongSectionHeaderSize = 8;
constexpr uint32_t kLongSection = 0xFFFFFF;
constexpr uint32_t kErasedWord = 0xFFFFFFFF;
// After the header: the unpacked length and the compression type.
constexpr size_t kCompressionFields = 5;
constexpr uint8_t kNotCompressed = 0;
constexpr uint8_t kStandardCompression = 1;
constexpr size_t kLzmaHeaderSize = 13;
constexpr size_t kLzmaSizeOffset = 5;
// The header's size when the stream's end marker ends it.
constexpr uint64_t kLzmaUnknownSize = ~uint64_t{0};
constexpr size_t kLzmaMemoryLimit = size_t{64} << 20;
// The GUID-defined sections that the platform unpacks with LZMA, to the size that the stream's
// header claims, and the place of their data's offset after the section's GUID.
constexpr EFI_GUID kLzmaGuidedSection = "EE4E5898-3914-4259-9D6E-DC7BD79403CF"_guid;
constexpr size_t kGuidedDataOffset = 16;
// Volumes in files in sections in volumes: deeper than this is no image of ours.
constexpr int kDeepestNesting = 8;

void LogUnpackedTooMuch() {
  StatusCodeDebugPrint(DebugLevel::kWarning,
                       "zoflash: a section would unpack past %ld bytes; the image is refused\n",
                       uint64_t{kLargestUnpackedImage});
}

struct Section {
  ByteView whole;  // Header and data.
  size_t header_size = 0;
  uint8_t type = 0;
  ByteView Data() const { return whole.subspan(header_size); }
};

// Nothing when the header or the size does not fit the bytes.
std::optional<Section> SectionAt(ByteView bytes) {
  ByteReader in(bytes);
  uint32_t size = in.U24();
  const uint8_t type = in.U8();
  size_t header_size = kSectionHeaderSize;
  if (size == kLongSection) {
    size = in.U32();
    header_size = kLongSectionHeaderSize;
  }
  if (!in.Ok() || size < header_size || size > bytes.size()) return std::nullopt;
  return Section{bytes.first(size), header_size, type};
}

struct File {
  ByteView whole;
  size_t header_size = 0;
  EFI_GUID name = {};
  uint8_t type = 0;
  uint8_t state = 0;
  ByteView Sections() const { return whole.subspan(header_size); }
};

std::optional<File> FileAt(ByteView bytes) {
  ByteReader in(bytes);
  File file;
  file.name = in.Read<EFI_GUID>();
  in.Skip(2);  // Checksums.
  file.type = in.U8();
  const uint8_t attributes = in.U8();
  size_t size = in.U24();
  file.state = in.U8();
  file.header_size = kFileHeaderSize;
  if (attributes & kLargeFile) {
    size = in.U32();
    file.header_size = kLargeFileHeaderSize;
  }
  if (!in.Ok() || size < file.header_size || size > bytes.size()) return std::nullopt;
  file.whole = bytes.first(size);
  return file;
}

// Walks the files of one volume.
EFI_STATUS FindInVolume(SectionWalk& walk, ByteView volume,
                        const EFI_FIRMWARE_VOLUME_HEADER& header, const EFI_GUID& name,
                        ByteView& found) {
  size_t offset = header.HeaderLength;
  if (header.ExtHeaderOffset != 0) {
    const auto extended_size = LoadAs<uint32_t>(volume, header.ExtHeaderOffset + 16);
    if (!extended_size) return EFI_NOT_FOUND;
    offset = size_t{header.ExtHeaderOffset} + *extended_size;
  }
  for (offset = AlignUp(offset, 8); offset < volume.size();) {
    const std::optional<File> file = FileAt(volume.subspan(offset));
    if (!file || file->state == kErasedState) break;
    if (file->name == name) {
      found = file->whole;
      return EFI_SUCCESS;
    }
    ByteView image;
    if (file->type == EFI_FV_FILETYPE_FIRMWARE_VOLUME_IMAGE &&
        !EFI_ERROR(ZoFlashFindSection(walk, file->Sections(), nullptr,
                                      EFI_SECTION_FIRMWARE_VOLUME_IMAGE, image))) {
      const std::optional<Section> section = SectionAt(image);
      if (section && !EFI_ERROR(ZoFlashFindFfsFile(walk, section->Data(), name, found)))
        return EFI_SUCCESS;
    }
    offset = AlignUp(offset + file->whole.size(), 8);
  }
  return EFI_NOT_FOUND;
}

// Whether the extractor may unpack the section: an LZMA stream that claims more than the walk has
// room for is refused before the extractor spends the time and the memory on it.
bool MayExtract(const SectionWalk& walk, const Section& section, const EFI_GUID& guid) {
  if (guid != kLzmaGuidedSection) return true;
  const auto data = LoadAs<uint16_t>(section.whole, section.header_size + kGuidedDataOffset);
  const auto claimed =
      data ? LoadAs<uint64_t>(section.whole, *data + kLzmaSizeOffset) : std::nullopt;
  return claimed && walk.Fits(*claimed);
}

// The sections that a GUID-defined section's extractor gives, kept.
std::optional<ByteView> Extract(SectionWalk& walk, const Section& section) {
  const auto guid = LoadAs<EFI_GUID>(section.whole, section.header_size);
  if (guid && !MayExtract(walk, section, *guid)) return std::nullopt;
  auto* extractor = guid ? LocateProtocol<EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL>(*guid) : nullptr;
  if (!extractor) return std::nullopt;
  void* output = nullptr;
  size_t size = 0;
  uint32_t authentication = 0;
  if (EFI_ERROR(extractor->ExtractSection(extractor, section.whole.data(), &output, &size,
                                          &authentication)) ||
      !output) {
    return std::nullopt;
  }
  const auto* start = static_cast<const uint8_t*>(output);
  const bool inside =
      start >= section.whole.data() && start <= section.whole.data() + section.whole.size() &&
      size <= static_cast<size_t>(section.whole.data() + section.whole.size() - start);
  if (inside) return ByteView(start, size);
  const PoolPtr<uint8_t> owned(static_cast<uint8_t*>(output));
  Bytes copy;
  if (!walk.Fits(size) || !TryResize(copy, size)) return std::nullopt;
  std::copy_n(start, size, copy.begin());
  return walk.Keep(std::move(copy));
}

EFI_STATUS Inflate(const SectionWalk& walk, ByteView compressed, Bytes& output) {
  auto* decompress = LocateProtocol<EFI_DECOMPRESS_PROTOCOL>();
  if (!decompress) return EFI_NOT_FOUND;
  const auto source_size = static_cast<uint32_t>(compressed.size());
  if (source_size != compressed.size()) return EFI_BAD_BUFFER_SIZE;
  uint32_t output_size = 0;
  uint32_t scratch_size = 0;
  RETURN_IF_ERROR(
      decompress->GetInfo(decompress, compressed.data(), source_size, &output_size, &scratch_size));
  if (!walk.Fits(output_size) || !walk.Fits(scratch_size)) return EFI_BAD_BUFFER_SIZE;
  Bytes scratch;
  if (!TryResize(output, output_size) || !TryResize(scratch, scratch_size))
    return EFI_OUT_OF_RESOURCES;
  return decompress->Decompress(decompress, compressed.data(), source_size, output.data(),
                                output_size, scratch.data(), scratch_size);
}

EFI_STATUS DecodeLzma(const SectionWalk& walk, ByteView compressed, Bytes& output) {
  if (compressed.size() <= kLzmaHeaderSize) return EFI_INVALID_PARAMETER;
  // The header, which holds the size, was checked to be there.
  // NOLINTNEXTLINE(bugprone-unchecked-optional-access)
  const uint64_t declared = *LoadAs<uint64_t>(compressed, kLzmaSizeOffset);
  // A stream of unknown size may fill what room the walk has left, and must end within it.
  const bool known = declared != kLzmaUnknownSize;
  if (known && !walk.Fits(declared)) return EFI_BAD_BUFFER_SIZE;
  if (!TryResize(output, known ? declared : walk.Room())) return EFI_OUT_OF_RESOURCES;
  lzma_stream stream = LZMA_STREAM_INIT;
  if (lzma_alone_decoder(&stream, kLzmaMemoryLimit) != LZMA_OK) return EFI_OUT_OF_RESOURCES;
  stream.next_in = compressed.data();
  stream.avail_in = compressed.size();
  stream.next_out = output.data();
  stream.avail_out = output.size();
  const lzma_ret result = lzma_code(&stream, LZMA_FINISH);
  const size_t produced = output.size() - stream.avail_out;
  lzma_end(&stream);
  // A stream of known size may end when it is full, without its end marker.
  const bool whole =
      result == LZMA_STREAM_END || (known && result == LZMA_OK && produced == declared);
  if (!whole) {
    if (!known && stream.avail_out == 0) LogUnpackedTooMuch();
    return EFI_VOLUME_CORRUPTED;
  }
  output.resize(produced);
  return EFI_SUCCESS;
}

}  // namespace

bool SectionWalk::Level::TooDeep() const { return depth_ > kDeepestNesting; }

bool SectionWalk::Fits(uint64_t size) const {
  if (size <= Room()) return true;
  LogUnpackedTooMuch();
  return false;
}

std::optional<ByteView> SectionWalk::Keep(Bytes bytes) {
  if (!Fits(bytes.size())) return std::nullopt;
  unpacked_size_ += bytes.size();
  unpacked_.push_back(std::move(bytes));
  return unpacked_.back();
}

EFI_STATUS ZoFlashFindFfsFile(SectionWalk& walk, ByteView region, const EFI_GUID& name,
                              ByteView& file) {
  const SectionWalk::Level nested(walk);
  if (nested.TooDeep()) return EFI_NOT_FOUND;
  for (size_t step = 0; RangeFits(step, kVolumeSignatureOffset + 4, region.size());) {
    const ByteView rest = region.subspan(step);
    const auto header = LoadAs<EFI_FIRMWARE_VOLUME_HEADER>(rest);
    const bool volume = header && header->Signature == EFI_FVH_SIGNATURE &&
                        header->HeaderLength >= sizeof(EFI_FIRMWARE_VOLUME_HEADER) &&
                        header->FvLength >= header->HeaderLength && header->FvLength <= rest.size();
    if (!volume) {
      step += kVolumeStep;
      continue;
    }
    if (!EFI_ERROR(FindInVolume(walk, rest.first(header->FvLength), *header, name, file)))
      return EFI_SUCCESS;
    step += header->FvLength;
  }
  return EFI_NOT_FOUND;
}

EFI_STATUS ZoFlashFindSection(SectionWalk& walk, ByteView region, const EFI_GUID* file_name,
                              uint8_t type, ByteView& found) {
  const SectionWalk::Level nested(walk);
  if (nested.TooDeep()) return EFI_NOT_FOUND;
  ByteView sections = region;
  if (file_name) {
    ByteView whole;
    RETURN_IF_ERROR(ZoFlashFindFfsFile(walk, region, *file_name, whole));
    const std::optional<File> file = FileAt(whole);
    if (!file || file->type == EFI_FV_FILETYPE_RAW || file->type == EFI_FV_FILETYPE_FFS_PAD)
      return EFI_NOT_FOUND;
    sections = file->Sections();
  }

  for (size_t offset = 0; RangeFits(offset, kSectionHeaderSize, sections.size());) {
    const ByteView rest = sections.subspan(offset);
    if (LoadAs<uint32_t>(rest) == kErasedWord) break;
    const std::optional<Section> section = SectionAt(rest);
    if (!section) break;
    if (section->type == type) {
      found = section->whole;
      return EFI_SUCCESS;
    }
    if (section->type == EFI_SECTION_GUID_DEFINED) {
      if (const std::optional<ByteView> extracted = Extract(walk, *section))
        return ZoFlashFindSection(walk, *extracted, nullptr, type, found);
    } else if (section->type == EFI_SECTION_COMPRESSION &&
               !EFI_ERROR(ZoFlashDecompressSection(walk, section->whole, type, found))) {
      return EFI_SUCCESS;
    }
    offset += AlignUp(section->whole.size(), 4);
  }
  return EFI_NOT_FOUND;
}

EFI_STATUS ZoFlashDecompressSection(SectionWalk& walk, ByteView whole, uint8_t type,
                                    ByteView& found) {
  const std::optional<Section> section = SectionAt(whole);
  if (!section || section->Data().size() < kCompressionFields) return EFI_NOT_FOUND;
  const uint8_t compression = section->Data()[4];
  const ByteView compressed = section->Data().subspan(kCompressionFields);
  if (compression == kNotCompressed)
    return ZoFlashFindSection(walk, compressed, nullptr, type, found);

  Bytes output;
  RETURN_IF_ERROR(compression == kStandardCompression ? Inflate(walk, compressed, output)
                                                      : DecodeLzma(walk, compressed, output));
  const std::optional<ByteView> unpacked = walk.Keep(std::move(output));
  if (!unpacked) return EFI_BAD_BUFFER_SIZE;
  return ZoFlashFindSection(walk, *unpacked, nullptr, type, found);
}

namespace {

// A capsule header is stripped when it states the image's size.
ByteView WithoutCapsuleHeader(ByteView image) {
  const auto header = LoadAs<FirmwareCapsuleHeader>(image);
  if (image.size() <= offsetof(FirmwareCapsuleHeader, image_offset) || !header ||
      header->guid != FirmwareCapsuleHeader::kGuid || header->capsule_size != image.size() ||
      header->image_offset > image.size()) {
    return image;
  }
  return image.subspan(header->image_offset);
}

void RemoveFlashUpdateProtocols() {
  for (const EFI_HANDLE handle : LocateHandles(FlashUpdateProtocol::kGuid)) {
    if (auto* own = HandleProtocol<FlashUpdateProtocol>(handle)) UninstallProtocol(handle, own);
  }
}

}  // namespace

EFI_STATUS ZoFlashFindFlasherModule(SectionWalk& walk, ByteView content, ByteView& module) {
  ByteView pe32;
  RETURN_IF_ERROR(ZoFlashFindSection(walk, WithoutCapsuleHeader(content), &kFlasherModuleFileGuid,
                                     EFI_SECTION_PE32, pe32));
  const std::optional<Section> section = SectionAt(pe32);
  if (!section) return EFI_NOT_FOUND;
  module = section->Data();
  return EFI_SUCCESS;
}

EFI_STATUS ZoFlashLoadImageFlasher(const SignedImage& image) {
  // What the walk unpacks is needed until the module is loaded, and no longer.
  SectionWalk walk;
  ByteView module;
  RETURN_IF_ERROR(ZoFlashFindFlasherModule(walk, image.Content(), module));

  RemoveFlashUpdateProtocols();
  EFI_HANDLE handle = nullptr;
  RETURN_IF_ERROR(LibBootServices->LoadImage(false, gImageHandle, nullptr, module.data(),
                                             module.size(), &handle));
  return LibBootServices->StartImage(handle, nullptr, nullptr);
}
