/*
 * Runs ReadVolumeSection against a fake firmware volume and checks how it obtains its buffer, not
 * just what it returns. The fixture swaps the volume's ReadSection and ReadFile for wrappers that
 * count or alter calls and otherwise forward to the saved originals. The wrappers are plain
 * functions with no context argument of their own, so they share the global calls, which the
 * fixture's constructor resets for each test.
 */
#include "platform/uefi/firmware_files.h"

#include <gtest/gtest.h>

#include "tests/fake/firmware_volume.h"
#include "tests/fake/machine.h"

namespace {

constexpr EFI_GUID kFile = "5D0C4AA3-92D1-4B0B-9E9A-1F6B7E9D3C21"_guid;

// The fake's own methods, and what a read asked of them.
struct Calls {
  decltype(EFI_FIRMWARE_VOLUME2_PROTOCOL::ReadSection) read_section = nullptr;
  decltype(EFI_FIRMWARE_VOLUME2_PROTOCOL::ReadFile) read_file = nullptr;
  size_t pool_blocks_asked = 0;
  size_t sections_read = 0;
  // What the volume says of the file's size, when set: a file's sections may unpack to more.
  std::optional<size_t> file_size;
  bool file_size_unknown = false;
};
Calls calls;

EFI_STATUS CountedReadSection(EFI_FIRMWARE_VOLUME2_PROTOCOL* self, const EFI_GUID* name,
                              uint8_t type, size_t instance, void** buffer, size_t* size,
                              uint32_t* authentication) {
  ++calls.sections_read;
  // A null buffer asks the volume to allocate from the pool. It is counted before forwarding,
  // because the call may fill the pointer in.
  if (!*buffer) ++calls.pool_blocks_asked;
  return calls.read_section(self, name, type, instance, buffer, size, authentication);
}

EFI_STATUS SizedReadFile(EFI_FIRMWARE_VOLUME2_PROTOCOL* self, const EFI_GUID* name, void** buffer,
                         size_t* size, uint8_t* type, uint32_t* attributes,
                         uint32_t* authentication) {
  if (calls.file_size_unknown) return EFI_UNSUPPORTED;
  const EFI_STATUS status =
      calls.read_file(self, name, buffer, size, type, attributes, authentication);
  // Without a buffer ReadFile only reports the size, so only that answer is changed.
  if (!EFI_ERROR(status) && !buffer && calls.file_size) *size = *calls.file_size;
  return status;
}

class ReadVolumeSectionTest : public testing::Test {
 protected:
  ReadVolumeSectionTest() : volume_(MakeVolume()) {
    // The originals must be saved before they are replaced, or the wrappers would call themselves.
    // The assignment also puts the counters and overrides back to their defaults.
    calls = {.read_section = volume_.ReadSection, .read_file = volume_.ReadFile};
    volume_.ReadSection = CountedReadSection;
    volume_.ReadFile = SizedReadFile;
  }

  // The reference member has to be bound in the initializer list, so the machine is powered on
  // here, before the volume is added.
  static fake::FirmwareVolume& MakeVolume() {
    fake::PowerOn();
    return fake::AddFirmwareVolume();
  }

  Bytes Read(uint8_t type, size_t instance = 0) {
    // Starts with stale bytes, so a failed read that leaves them in place is noticed.
    Bytes contents = {1, 2, 3};
    status_ = ReadVolumeSection(volume_, kFile, type, instance, contents);
    return contents;
  }

  fake::FirmwareVolume& volume_;
  EFI_STATUS status_ = EFI_SUCCESS;
};

TEST_F(ReadVolumeSectionTest, TheVolumeWritesIntoTheReadersBufferAndTakesNoPoolBlock) {
  const Bytes picture(300'000, 0x5A);
  volume_.AddSection(kFile, EFI_SECTION_USER_INTERFACE, AsBytes(u"Pictures"));
  volume_.AddSection(kFile, EFI_SECTION_RAW, Bytes{7, 7});
  volume_.AddSection(kFile, EFI_SECTION_RAW, picture);

  EXPECT_EQ(Read(EFI_SECTION_RAW, 1), picture);
  EXPECT_EQ(status_, EFI_SUCCESS);
  EXPECT_EQ(Read(EFI_SECTION_RAW), (Bytes{7, 7}));
  EXPECT_EQ(calls.pool_blocks_asked, 0U);
  // One call for each successful read: the file's size was room enough.
  EXPECT_EQ(calls.sections_read, 2U);

  EXPECT_TRUE(Read(EFI_SECTION_PE32).empty());
  EXPECT_EQ(status_, EFI_NOT_FOUND);
  EXPECT_TRUE(Read(EFI_SECTION_RAW, 2).empty());
  EXPECT_EQ(status_, EFI_NOT_FOUND);
}

// A section inside a compressed one is larger than the file that holds it.
TEST_F(ReadVolumeSectionTest, ASectionLargerThanItsFileIsReadAgainAtItsOwnSize) {
  const Bytes unpacked(5000, 0x33);
  volume_.AddSection(kFile, EFI_SECTION_RAW, unpacked);
  calls.file_size = 100;
  EXPECT_EQ(Read(EFI_SECTION_RAW), unpacked);
  EXPECT_EQ(status_, EFI_SUCCESS);
  // The first read has too little room for 5000 bytes and the second has enough, still without a
  // pool block.
  EXPECT_EQ(calls.sections_read, 2U);
  EXPECT_EQ(calls.pool_blocks_asked, 0U);
}

TEST_F(ReadVolumeSectionTest, AVolumeThatCannotTellTheFilesSizeHandsOverAPoolBlock) {
  volume_.AddSection(kFile, EFI_SECTION_RAW, Bytes{4, 5, 6});
  calls.file_size_unknown = true;
  EXPECT_EQ(Read(EFI_SECTION_RAW), (Bytes{4, 5, 6}));
  EXPECT_EQ(calls.pool_blocks_asked, 1U);
  Read(EFI_SECTION_PE32);
  EXPECT_EQ(status_, EFI_NOT_FOUND);
}

TEST_F(ReadVolumeSectionTest, AMissingFileIsNotFound) {
  Read(EFI_SECTION_RAW);
  EXPECT_EQ(status_, EFI_NOT_FOUND);
  EXPECT_EQ(calls.sections_read, 1U);
}

}  // namespace
