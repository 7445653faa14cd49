#include "update/zoflash/image_check.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/base/byte_writer.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/decompress.h"
#include "platform/uefi/protocols/firmware_volume.h"
#include "platform/vendor/flash_update.h"
#include "platform/vendor/image_signature.h"
#include "tests/fake/images.h"
#include "tests/fake/machine.h"
#include "tests/support/image_sections.h"

namespace {

using namespace std::string_view_literals;
using namespace sections;

constexpr EFI_GUID kOtherFile = "0C2C1D62-8D4D-4F35-A7A3-2E1B3C74D6A0"_guid;
constexpr EFI_GUID kExtractorGuid = "6B2C7A44-93B1-4E0B-9C55-1F0E7B3D8A21"_guid;
Bytes FlasherVolume(ByteView sections) {
  return Volume({File(kOtherFile, EFI_FV_FILETYPE_DRIVER, Section(EFI_SECTION_RAW, "other"sv)),
                 File(kFlasherModuleFileGuid, EFI_FV_FILETYPE_DRIVER, sections)});
}

Bytes Nest(const Bytes& inner) {
  return Volume({File(kOtherFile, EFI_FV_FILETYPE_FIRMWARE_VOLUME_IMAGE,
                      Section(EFI_SECTION_FIRMWARE_VOLUME_IMAGE, inner))});
}

std::optional<std::string> Pe32Of(ByteView region) {
  SectionWalk walk;
  ByteView section;
  if (EFI_ERROR(
          ZoFlashFindSection(walk, region, &kFlasherModuleFileGuid, EFI_SECTION_PE32, section)))
    return std::nullopt;
  return std::string(reinterpret_cast<const char*>(section.data()) + 4, section.size() - 4);
}

// Unpacks by copying, so that a test can see that it was asked.
struct CopyingDecompress {
  static EFI_STATUS GetInfo(EFI_DECOMPRESS_PROTOCOL*, const void*, uint32_t size, uint32_t* out,
                            uint32_t* scratch) {
    *out = size;
    *scratch = 16;
    return EFI_SUCCESS;
  }
  static EFI_STATUS Decompress(EFI_DECOMPRESS_PROTOCOL*, const void* source, uint32_t size,
                               void* out, uint32_t, void*, uint32_t) {
    std::memcpy(out, source, size);
    return EFI_SUCCESS;
  }
  EFI_DECOMPRESS_PROTOCOL protocol = {GetInfo, Decompress};
};

// Gives the sections that follow its GUID.
struct Extractor {
  static EFI_STATUS Extract(EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL*, const void* input,
                            void** output, size_t* size, uint32_t* authentication) {
    const auto* bytes = static_cast<const uint8_t*>(input);
    *size = (bytes[0] | bytes[1] << 8 | bytes[2] << 16) - 20;
    LibBootServices->AllocatePool(EfiBootServicesData, *size, output);
    std::memcpy(*output, bytes + 20, *size);
    *authentication = 0;
    return EFI_SUCCESS;
  }
  EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL protocol = {Extract, nullptr};
};

Bytes GuidDefined(ByteView sections) {
  return Section(EFI_SECTION_GUID_DEFINED,
                 ByteWriter().Guid(kExtractorGuid).Append(sections).Take());
}

class ImageCheck : public testing::Test {
 protected:
  void SetUp() override {
    fake::PowerOn();
    ASSERT_FALSE(EFI_ERROR(InstallProtocol(&decompress.protocol)));
    EFI_HANDLE handle = nullptr;
    ASSERT_FALSE(EFI_ERROR(InstallProtocol(handle, &extractor.protocol, kExtractorGuid)));
  }
  CopyingDecompress decompress;
  Extractor extractor;
};

TEST_F(ImageCheck, FindsTheFlasherWhereverTheImagePutsIt) {
  const Bytes pe32 = Section(EFI_SECTION_PE32, "MZ flasher"sv);
  const Bytes junk(3 * kBlock, 0x5A);
  struct Case {
    const char* where;
    Bytes region;
    std::string wanted;
  } cases[] = {
      {"first volume", FlasherVolume(pe32), "MZ flasher"},
      {"after other bytes", ByteWriter().Append(junk).Append(FlasherVolume(pe32)).Take(),
       "MZ flasher"},
      {"behind another volume", ByteWriter().Append(Volume({})).Append(FlasherVolume(pe32)).Take(),
       "MZ flasher"},
      {"nested twice", Nest(Nest(FlasherVolume(pe32))), "MZ flasher"},
      {"uncompressed section", FlasherVolume(Compressed(kNoCompression, pe32)), "MZ flasher"},
      {"standard compression", FlasherVolume(Compressed(kStandardCompression, pe32)), "MZ flasher"},
      {"LZMA", FlasherVolume(Compressed(kLzmaCompression, kLzmaPe32)), "MZ flasher in lzma"},
      {"GUID-defined",
       FlasherVolume(GuidDefined(Sections({Section(EFI_SECTION_RAW, "x"sv), pe32}))), "MZ flasher"},
      {"after a section of another type",
       FlasherVolume(Sections({Section(EFI_SECTION_DXE_DEPEX, "\6\x08"sv), pe32})), "MZ flasher"},
  };
  for (const Case& c : cases) EXPECT_EQ(Pe32Of(c.region), c.wanted) << c.where;
}

TEST_F(ImageCheck, FindsNothingThatIsNotWhereTheFormatPutsIt) {
  const Bytes pe32 = Section(EFI_SECTION_PE32, "MZ flasher"sv);
  Bytes deep = FlasherVolume(pe32);
  for (int level = 0; level < 12; ++level) deep = Nest(deep);
  // An extractor that succeeds decides for its file, even when a later section would match.
  const Bytes extracted_without =
      FlasherVolume(Sections({GuidDefined(Section(EFI_SECTION_RAW, "x"sv)), pe32}));
  Bytes zero_sized = FlasherVolume(pe32);
  std::fill_n(zero_sized.begin() + 72 + 20, 3, 0);
  Bytes cut = FlasherVolume(pe32);
  cut.resize(kBlock / 2);

  const struct {
    const char* what;
    Bytes region;
  } cases[] = {
      {"off a 4 KiB boundary", ByteWriter().Fill(100).Append(FlasherVolume(pe32)).Take()},
      {"in a raw file", Volume({File(kFlasherModuleFileGuid, EFI_FV_FILETYPE_RAW, pe32)})},
      {"nested too deep", deep},
      {"behind an extraction without it", extracted_without},
      {"behind a file of size 0", zero_sized},
      {"in a volume longer than the region", cut},
  };
  for (const auto& c : cases) EXPECT_EQ(Pe32Of(c.region), std::nullopt) << c.what;
}

TEST_F(ImageCheck, ShortLzmaDataIsRefusedAndTheWalkGoesOn) {
  const Bytes pe32 = Section(EFI_SECTION_PE32, "MZ flasher"sv);
  const Bytes short_lzma = Compressed(kLzmaCompression, Bytes(13, 0x5D));
  SectionWalk walk;
  ByteView found;
  EXPECT_EQ(ZoFlashDecompressSection(walk, short_lzma, EFI_SECTION_PE32, found),
            EFI_INVALID_PARAMETER);
  EXPECT_EQ(Pe32Of(FlasherVolume(Sections({short_lzma, pe32}))), "MZ flasher");
}

// A bomb is refused for what it claims, before anything is unpacked, and the walk as a whole
// unpacks no more than its room, however many sections share it.
TEST_F(ImageCheck, NoWalkUnpacksMoreThanAnImageOfOursHolds) {
  const Bytes pe32 = Section(EFI_SECTION_PE32, "MZ flasher"sv);
  const auto lzma_claiming = [](uint64_t size) {
    Bytes stream(kLzmaPe32, kLzmaPe32 + sizeof kLzmaPe32);
    std::memcpy(stream.data() + 5, &size, sizeof size);
    return Compressed(kLzmaCompression, stream);
  };
  SectionWalk walk;
  ByteView found;
  EXPECT_EQ(ZoFlashDecompressSection(walk, lzma_claiming(kLargestUnpackedImage + 1),
                                     EFI_SECTION_PE32, found),
            EFI_BAD_BUFFER_SIZE);
  EXPECT_EQ(walk.Room(), kLargestUnpackedImage) << "nothing was unpacked";
  // Of unknown size, a stream is read for as long as it ends within the room.
  EXPECT_EQ(ZoFlashDecompressSection(walk, lzma_claiming(~uint64_t{0}), EFI_SECTION_PE32, found),
            EFI_SUCCESS);
  EXPECT_EQ(walk.Room(),
            kLargestUnpackedImage - Section(EFI_SECTION_PE32, "MZ flasher in lzma"sv).size());

  // Each section is small, and they are many: together they fill the room, and the flasher
  // behind them is out of reach.
  const Bytes filler = Compressed(
      kStandardCompression, Section(EFI_SECTION_RAW, Bytes(kLargestUnpackedImage / 8 - 4, 0x5A)));
  const Bytes last = Compressed(kStandardCompression, pe32);
  EXPECT_EQ(ZoFlashFindSection(walk, Sections({filler, last}), nullptr, EFI_SECTION_PE32, found),
            EFI_SUCCESS);
  const Bytes many =
      Sections({filler, filler, filler, filler, filler, filler, filler, filler, last});
  SectionWalk other;
  EXPECT_EQ(ZoFlashFindSection(other, many, nullptr, EFI_SECTION_PE32, found), EFI_NOT_FOUND);
  EXPECT_EQ(other.Room(), 0u);
}

// Counts the sections that it was asked to unpack, and unpacks none.
struct CountingExtractor {
  static inline int calls = 0;
  static EFI_STATUS Extract(EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL*, const void*, void**, size_t*,
                            uint32_t*) {
    ++calls;
    return EFI_UNSUPPORTED;
  }
  EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL protocol = {Extract, nullptr};
};

TEST_F(ImageCheck, ThePlatformIsNotAskedToUnpackAnLzmaStreamPastTheRoom) {
  constexpr EFI_GUID kLzmaGuided = "EE4E5898-3914-4259-9D6E-DC7BD79403CF"_guid;
  CountingExtractor lzma;
  CountingExtractor::calls = 0;
  EFI_HANDLE handle = nullptr;
  ASSERT_FALSE(EFI_ERROR(InstallProtocol(handle, &lzma.protocol, kLzmaGuided)));
  const auto claiming = [&](uint64_t size) {
    constexpr uint16_t kDataOffset = 24;
    constexpr uint16_t kProcessingRequired = 1;
    Bytes stream(kLzmaPe32, kLzmaPe32 + sizeof kLzmaPe32);
    std::memcpy(stream.data() + 5, &size, sizeof size);
    return Section(EFI_SECTION_GUID_DEFINED, ByteWriter()
                                                 .Guid(kLzmaGuided)
                                                 .U16(kDataOffset)
                                                 .U16(kProcessingRequired)
                                                 .Append(stream)
                                                 .Take());
  };
  SectionWalk walk;
  ByteView found;
  EXPECT_EQ(ZoFlashFindSection(walk, claiming(kLargestUnpackedImage + 1), nullptr, EFI_SECTION_PE32,
                               found),
            EFI_NOT_FOUND);
  EXPECT_EQ(CountingExtractor::calls, 0);
  EXPECT_EQ(ZoFlashFindSection(walk, claiming(22), nullptr, EFI_SECTION_PE32, found),
            EFI_NOT_FOUND);
  EXPECT_EQ(CountingExtractor::calls, 1);
}

TEST_F(ImageCheck, EveryPrefixOfAnImageIsReadWithinItsBytes) {
  const Bytes image = Nest(FlasherVolume(Sections(
      {Compressed(kLzmaCompression, kLzmaPe32), GuidDefined(Section(EFI_SECTION_PE32, "MZ"sv))})));
  for (size_t size = 0; size < image.size(); size += 61) {
    const Bytes prefix(image.begin(), image.begin() + size);  // Its own buffer, for the sanitizer.
    EXPECT_EQ(Pe32Of(prefix), std::nullopt) << size;
  }
  EXPECT_EQ(Pe32Of(image), "MZ flasher in lzma");
}

// Judges as the test says.
struct Judge {
  Judge() { accepts = false; }  // Each test's judge starts by refusing.

  static inline bool accepts = false;
  static EFI_STATUS Verify(const uint8_t*, size_t) {
    return accepts ? EFI_SUCCESS : EFI_SECURITY_VIOLATION;
  }
  ImageSignatureProtocol protocol = {Verify};
};

Bytes Signed(ByteView content) {
  constexpr uint32_t kSignatureSize = 256;
  return ByteWriter()
      .Append(content)
      .Fill(kSignatureSize)
      .Append(AsBytes(ImageSignatureTrailer{kSignatureSize, 0, ImageSignatureTrailer::kMagic}))
      .Take();
}

// The signature's check, then the flasher's start, as the tool runs them.
EFI_STATUS LoadFlasher(const Bytes& bytes) {
  const std::optional<SignedImage> image = SignedImage::Verify(bytes);
  return image ? ZoFlashLoadImageFlasher(*image) : EFI_SECURITY_VIOLATION;
}

FlashUpdateProtocol resident[2] = {};
FlashUpdateProtocol fresh = {};

size_t Installed(const FlashUpdateProtocol& instance) {
  size_t count = 0;
  for (const EFI_HANDLE handle : LocateHandles(FlashUpdateProtocol::kGuid))
    count += HandleProtocol<FlashUpdateProtocol>(handle) == &instance;
  return count;
}

TEST_F(ImageCheck, NothingOfAnImageRunsBeforeItsSignatureHolds) {
  for (FlashUpdateProtocol& instance : resident)
    ASSERT_FALSE(EFI_ERROR(InstallProtocol(&instance)));
  const Bytes module = ToBytes(AsBytes("MZ module"sv));
  fake::AddImage(module, [](EFI_HANDLE) { return InstallProtocol(&fresh); });
  const Bytes image = FlasherVolume(Section(EFI_SECTION_PE32, module));
  const Bytes good = Signed(Capsule(image));

  EXPECT_EQ(LoadFlasher(good), EFI_SECURITY_VIOLATION) << "without a judge";
  Judge judge;
  ASSERT_FALSE(EFI_ERROR(InstallProtocol(&judge.protocol)));
  EXPECT_EQ(LoadFlasher(good), EFI_SECURITY_VIOLATION) << "refused";
  Judge::accepts = true;
  EXPECT_EQ(LoadFlasher(Capsule(image)), EFI_SECURITY_VIOLATION) << "unsigned";
  // The capsule's size must be that of the signed content, or the header stays and hides the
  // volume.
  EXPECT_EQ(LoadFlasher(Signed(Capsule(image, 1))), EFI_NOT_FOUND);
  EXPECT_TRUE(fake::LoadAttempts().empty());
  EXPECT_EQ(Installed(resident[0]) + Installed(resident[1]), 2u);

  EXPECT_EQ(LoadFlasher(good), EFI_SUCCESS);
  EXPECT_EQ(Installed(resident[0]) + Installed(resident[1]), 0u);
  EXPECT_EQ(Installed(fresh), 1u);
  EXPECT_EQ(LoadFlasher(Signed(image)), EFI_SUCCESS) << "a bare image";
  EXPECT_EQ(Installed(fresh), 1u);
}

}  // namespace
