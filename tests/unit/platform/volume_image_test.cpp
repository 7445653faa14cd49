/*
 * Looks up sections in a packed firmware volume and through a volume's handle, and checks that
 * both ways agree. Each test starts on a fresh fake machine whose source_ volume holds two files;
 * Packed turns it into plain bytes that FindVolumeSection can walk or a case can damage. The
 * fake's count of ReadSection calls tells whether a handle was served from memory or by the
 * volume's reader.
 */
#include "platform/uefi/volume_image.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/uefi/firmware_files.h"
#include "tests/fake/faults.h"
#include "tests/fake/firmware_volume.h"
#include "tests/fake/machine.h"

namespace {

constexpr EFI_GUID kFile = "0C3B5A61-8E2D-4F7A-9B14-6D2E8F0A1C35"_guid;
constexpr EFI_GUID kOther = "7E41D2B8-3C5F-4A96-8D07-1B9E6A2F4C83"_guid;
constexpr size_t kFirstFile = 72;  // The volume's header and its block map.
constexpr size_t kFileHeaderSize = 24;
constexpr size_t kAttributes = 19, kState = 23;

class FirmwareFiles : public testing::Test {
 protected:
  // The order matters: kFile comes first, so offsets from kFirstFile hit its header and then its
  // first section, the DEPEX one.
  FirmwareFiles() {
    source_.AddSection(kFile, EFI_SECTION_DXE_DEPEX, Bytes{6, 8})
        .AddSection(kFile, EFI_SECTION_RAW, Bytes{1, 2, 3})
        .AddSection(kFile, EFI_SECTION_RAW, Bytes{4, 5, 6, 7, 8})
        .AddSection(kOther, EFI_SECTION_RAW, Bytes(5000, 9));
  }

  // The instance counts sections of this type only, from 0, so the DEPEX section ahead of kFile's
  // two RAW ones is not counted.
  static VolumeSectionLookup::Result Look(ByteView volume, const EFI_GUID& file, size_t instance) {
    return FindVolumeSection(volume, file, EFI_SECTION_RAW, instance).result;
  }

  static fake::FirmwareVolume& VolumeOfANewMachine() {
    fake::PowerOn();
    return fake::AddFirmwareVolume();
  }

  // PowerOn has to come before AddFirmwareVolume, and both before the constructor's body, hence
  // the helper in the initializer.
  fake::FirmwareVolume& source_ = VolumeOfANewMachine();
};

TEST_F(FirmwareFiles, AVolumeInMemoryIsReadInPlaceAsItsReaderWouldReadIt) {
  const Bytes image = source_.Packed();
  using Wanted = std::pair<EFI_GUID, size_t>;
  for (const auto& [file, instance] : {Wanted{kFile, 0}, Wanted{kFile, 1}, Wanted{kOther, 0}}) {
    const VolumeSectionLookup found = FindVolumeSection(image, file, EFI_SECTION_RAW, instance);
    ASSERT_EQ(found.result, VolumeSectionLookup::kFound);
    Bytes read;
    ASSERT_EQ(ReadVolumeSection(source_, file, EFI_SECTION_RAW, instance, read), EFI_SUCCESS);
    EXPECT_EQ(ToBytes(found.contents), read);
  }
  EXPECT_EQ(Look(image, kFile, 2), VolumeSectionLookup::kAbsent);
  EXPECT_EQ(Look(image, "5A0E7C92-1D4B-4E38-A6F1-2C8B9D3E7F04"_guid, 0),
            VolumeSectionLookup::kAbsent);

  fake::FirmwareVolume& mapped = fake::AddFirmwareVolume().AddFilesOf(image);
  // Taken after the comparisons above, which did use the reader; from here on the count must stand
  // still.
  const size_t reads = fake::CallCount(fake::Call::kReadSection);
  Bytes contents;
  ASSERT_EQ(ReadHandleSection(mapped.handle, kFile, EFI_SECTION_RAW, 1, contents), EFI_SUCCESS);
  EXPECT_EQ(contents, (Bytes{4, 5, 6, 7, 8}));
  EXPECT_EQ(ReadHandleSection(mapped.handle, kFile, EFI_SECTION_RAW, 2, contents), EFI_NOT_FOUND);
  ByteView section;
  Bytes storage;
  ASSERT_EQ(ViewHandleSection(mapped.handle, kOther, EFI_SECTION_RAW, 0, storage, section),
            EFI_SUCCESS);
  // Nothing was copied: the view lies in the mapped volume itself.
  EXPECT_TRUE(storage.empty());
  EXPECT_EQ(ToBytes(section), Bytes(5000, 9));
  EXPECT_EQ(fake::CallCount(fake::Call::kReadSection), reads);
}

// What the walk does not follow it leaves to the volume's own reader, which knows more.
TEST_F(FirmwareFiles, WhatTheWalkDoesNotFollowIsLeftUndecided) {
  // Byte 16 of the volume begins its file system GUID. In a file header, byte 16 is the header
  // checksum and bytes 20 to 22 are the size, low byte first, so 0x7F at 22 claims over 8 million
  // bytes. A section header is three size bytes and a type; 0x10 at its offset 1 claims at least
  // 4096 bytes.
  const std::pair<const char*, std::function<void(Bytes&)>> cases[] = {
      {"a large file", [](Bytes& image) { image[kFirstFile + kAttributes] |= 0x01; }},
      {"a header whose checksum fails", [](Bytes& image) { image[kFirstFile + 16] ^= 1; }},
      {"a deleted file", [](Bytes& image) { image[kFirstFile + kState] &= ~0x10; }},
      {"an encapsulated section",
       [](Bytes& image) { image[kFirstFile + kFileHeaderSize + 3] = EFI_SECTION_GUID_DEFINED; }},
      {"a section that runs past its file",
       [](Bytes& image) { image[kFirstFile + kFileHeaderSize + 1] = 0x10; }},
      {"a file that runs past the volume", [](Bytes& image) { image[kFirstFile + 22] = 0x7F; }},
      {"another file system", [](Bytes& image) { image[16] ^= 1; }},
  };
  for (const auto& [name, damage] : cases) {
    Bytes image = source_.Packed();
    damage(image);
    EXPECT_EQ(Look(image, kFile, 0), VolumeSectionLookup::kUndecided) << name;
  }
}

TEST_F(FirmwareFiles, AVolumeThatIsNotInMemoryIsAskedThroughItsReader) {
  Bytes contents;
  ASSERT_EQ(ReadHandleSection(source_.handle, kFile, EFI_SECTION_RAW, 0, contents), EFI_SUCCESS);
  EXPECT_EQ(contents, (Bytes{1, 2, 3}));
  ByteView section;
  ASSERT_EQ(ViewHandleSection(source_.handle, kFile, EFI_SECTION_RAW, 1, contents, section),
            EFI_SUCCESS);
  EXPECT_EQ(ToBytes(section), (Bytes{4, 5, 6, 7, 8}));
  EXPECT_EQ(fake::CallCount(fake::Call::kReadSection), 2u);
}

}  // namespace
