// The walk through a capsule's volumes, files and sections, as it runs once the signature holds:
// random bytes never get past a signature, so the content is handed to the walk as if it had. The
// machine unpacks both kinds of compression and one kind of GUID-defined section, so that every
// road of the walk is open.

#include <cstring>

#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/decompress.h"
#include "platform/uefi/protocols/firmware_volume.h"
#include "platform/vendor/flash_update.h"
#include "platform/vendor/image_signature.h"
#include "tests/fake/machine.h"
#include "tests/fuzz/target.h"
#include "tests/support/image_sections.h"
#include "tests/support/system.h"
#include "update/zoflash/image_check.h"

namespace {

using namespace sections;

constexpr EFI_GUID kCopyingExtraction = "6B2C7A44-93B1-4E0B-9C55-1F0E7B3D8A21"_guid;
constexpr size_t kGuidedHeader = 20;
constexpr size_t kLongSection = 0xFFFFFF;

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

Bytes Guided(ByteView inside) {
  return Section(EFI_SECTION_GUID_DEFINED,
                 ByteWriter().Guid(kCopyingExtraction).Append(inside).Take());
}

std::vector<Bytes> Capsules() {
  fake::PowerOn();
  EFI_HANDLE handle = nullptr;
  (void)InstallProtocol(&stored);
  (void)InstallProtocol(handle, &copying, kCopyingExtraction);
  // The build's own capsule, and the flasher behind every kind of section, in a nested volume.
  const Bytes build = ToBytes(*ImageSignedContent(ReadBuildFile("signed_test.cap")));
  const Bytes pe32 = Section(EFI_SECTION_PE32, "MZ flasher");
  const Bytes contents =
      Compressed(kStandardCompression, Guided(ByteWriter()
                                                  .Append(Compressed(kLzmaCompression, kLzmaPe32))
                                                  .Append(Compressed(kNoCompression, pe32))
                                                  .Take()));
  const Bytes inner = Volume({File(kFlasherModuleFileGuid, EFI_FV_FILETYPE_DRIVER, contents)});
  const Bytes nested = Volume(
      {File("0C2C1D62-8D4D-4F35-A7A3-2E1B3C74D6A0"_guid, EFI_FV_FILETYPE_FIRMWARE_VOLUME_IMAGE,
            Section(EFI_SECTION_FIRMWARE_VOLUME_IMAGE, inner))});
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
