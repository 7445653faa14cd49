// The walk through a capsule's volumes, files and sections, as it runs once the signature holds:
// random bytes never get past a signature, so the content is handed to the walk as if it had. The
// machine unpacks both kinds of compression and one kind of GUID-defined section, so that every
// road of the walk is open.

#include <cstring>

#include "platform/base/byte_writer.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/decompress.h"
#include "platform/uefi/protocols/firmware_volume.h"
#include "platform/vendor/flash_update.h"
#include "platform/vendor/image_signature.h"
#include "tests/fake/machine.h"
#include "tests/fuzz/target.h"
#include "tests/support/system.h"
#include "update/zoflash/image_check.h"

namespace {

constexpr EFI_GUID kCopyingExtraction = "6B2C7A44-93B1-4E0B-9C55-1F0E7B3D8A21"_guid;
constexpr uint8_t kStandardCompression = 1;
constexpr uint8_t kLzmaCompression = 2;
constexpr size_t kGuidedHeader = 20;
constexpr size_t kLongSection = 0xFFFFFF;
constexpr size_t kBlock = 4096;

// `Section(PE32, "MZ flasher in lzma")`, LZMA-compressed with its size in the header.
constexpr uint8_t kLzmaPe32[] = {
    0x5D, 0x00, 0x00, 0x04, 0x00, 0x16, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0A, 0xFF,
    0xFC, 0x01, 0xF2, 0x50, 0x41, 0xDB, 0x32, 0x54, 0xB2, 0xF6, 0xED, 0x3F, 0x26, 0x5C, 0x10, 0x8A,
    0x11, 0x96, 0xCD, 0x1E, 0x46, 0x8E, 0x80, 0x70, 0x43, 0xFF, 0xFE, 0xCA, 0x08, 0x00};

// "Standard" compression that stores: what a section holds is what it unpacks to.
EFI_STATUS StoredInfo(EFI_DECOMPRESS_PROTOCOL*, const void*, uint32_t size, uint32_t* out,
                      uint32_t* scratch) {
  *out = size;
  *scratch = 16;
  return EFI_SUCCESS;
}
EFI_STATUS Stored(EFI_DECOMPRESS_PROTOCOL*, const void* source, uint32_t size, void* out,
                  uint32_t out_size, void*, uint32_t) {
  if (out_size < size) return EFI_BUFFER_TOO_SMALL;
  std::memcpy(out, source, size);
  return EFI_SUCCESS;
}
EFI_DECOMPRESS_PROTOCOL stored = {StoredInfo, Stored};

// Gives the sections that follow the GUID-defined header, in a buffer of its own.
EFI_STATUS ExtractCopy(EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL*, const void* input, void** output,
                       size_t* size, uint32_t* authentication) {
  const auto* bytes = static_cast<const uint8_t*>(input);
  // The walk hands over whole sections only; this extractor knows the short header alone.
  const size_t whole = bytes[0] | bytes[1] << 8 | bytes[2] << 16;
  if (whole < kGuidedHeader || whole == kLongSection) return EFI_UNSUPPORTED;
  *size = whole - kGuidedHeader;
  if (EFI_ERROR(LibBootServices->AllocatePool(EfiBootServicesData, *size + 1, output)))
    return EFI_OUT_OF_RESOURCES;
  std::memcpy(*output, bytes + kGuidedHeader, *size);
  *authentication = 0;
  return EFI_SUCCESS;
}
EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL copying = {ExtractCopy, nullptr};

Bytes Section(uint8_t type, ByteView data) {
  return ByteWriter().U24(4 + data.size()).U8(type).Append(data).Take();
}

Bytes Compressed(uint8_t compression, ByteView data) {
  return Section(EFI_SECTION_COMPRESSION,
                 ByteWriter().U32(data.size()).U8(compression).Append(data).Take());
}

Bytes Guided(ByteView sections) {
  return Section(EFI_SECTION_GUID_DEFINED,
                 ByteWriter().Guid(kCopyingExtraction).Append(sections).Take());
}

Bytes Volume(const EFI_GUID& name, uint8_t type, ByteView sections) {
  ByteWriter file;
  file.Guid(name).U16(0).U8(type).U8(0).U24(24 + sections.size()).U8(0xF8).Append(sections);
  const size_t length = AlignUp(72 + file.Size(), kBlock);
  ByteWriter out;
  out.Fill(16).Fill(16).U64(length).U32(EFI_FVH_SIGNATURE).U32(0).U16(72).U16(0).U16(0).U8(0).U8(2);
  out.U32(length / kBlock).U32(kBlock).U64(0).Append(file.Take());
  return out.Fill(length - out.Size(), 0xFF).Take();
}

Bytes Capsule(ByteView image) {
  const FirmwareCapsuleHeader header = {
      .guid = FirmwareCapsuleHeader::kGuid,
      .header_size = sizeof header,
      .flags = 0,
      .capsule_size = static_cast<uint32_t>(sizeof header + image.size()),
      .image_offset = sizeof header,
      .reserved = 0};
  return ByteWriter().Append(AsBytes(header)).Append(image).Take();
}

std::vector<Bytes> Capsules() {
  fake::PowerOn();
  EFI_HANDLE handle = nullptr;
  (void)InstallProtocol(&stored);
  (void)InstallProtocol(handle, &copying, kCopyingExtraction);
  // The build's own capsule, and the flasher behind every kind of section, in a nested volume.
  const Bytes build = ToBytes(*ImageSignedContent(ReadBuildFile("signed_test.cap")));
  const Bytes pe32 = Section(EFI_SECTION_PE32, AsBytes(std::string_view("MZ flasher")));
  const Bytes sections =
      Compressed(kStandardCompression, Guided(ByteWriter()
                                                  .Append(Compressed(kLzmaCompression, kLzmaPe32))
                                                  .Append(Compressed(0, pe32))
                                                  .Take()));
  const Bytes inner = Volume(kFlasherModuleFileGuid, EFI_FV_FILETYPE_DRIVER, sections);
  const Bytes nested =
      Volume("0C2C1D62-8D4D-4F35-A7A3-2E1B3C74D6A0"_guid, EFI_FV_FILETYPE_FIRMWARE_VOLUME_IMAGE,
             Section(EFI_SECTION_FIRMWARE_VOLUME_IMAGE, inner));
  return {build, Capsule(nested), inner};
}

void WalkCapsule(ByteView input) {
  const Bytes copy = ToBytes(input);  // Its own bounds, for ASan.
  SectionWalk walk;
  ByteView module;
  if (!EFI_ERROR(ZoFlashFindFlasherModule(walk, copy, module)) && !module.empty()) {
    // The module lies in the content or in what the walk kept: both must still be there.
    volatile uint8_t last = module.back();
    (void)last;
  }
}

const RegisterFuzzTarget capsule_sections("capsule_sections", {Capsules, WalkCapsule});

}  // namespace
