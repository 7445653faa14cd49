#include <gtest/gtest.h>

#include <algorithm>

#include "board/flash/image_signature.h"
#include "board/flasher/flasher.h"
#include "platform/uefi/device_path.h"
#include "platform/vendor/image_signature.h"
#include "tests/fake/file_system.h"
#include "tests/fake/machine.h"
#include "tests/support/system.h"

namespace {

constexpr size_t kFlashSize = size_t{4} << 20;

// Made by the build with its own key, as the release on the USB stick is.
const Bytes& SignedCapsule() {
  static const Bytes capsule = ReadBuildFile("signed_test.cap");
  return capsule;
}

ByteView Content() { return *ImageSignedContent(SignedCapsule()); }

TEST(ImageSignature, OnlyTheBytesThatWereSignedPass) {
  const Bytes& good = SignedCapsule();
  ASSERT_EQ(board::VerifyImageSignature(good), EFI_SUCCESS);

  const size_t content = Content().size();
  const size_t trailer = good.size() - sizeof(ImageSignatureTrailer);
  for (const size_t at : {size_t{0}, size_t{24}, content / 2, content - 1, content + 7, trailer}) {
    Bytes flipped = good;
    flipped[at] ^= 0x01;
    EXPECT_EQ(board::VerifyImageSignature(flipped), EFI_SECURITY_VIOLATION) << at;
  }
  Bytes longer = good;
  longer.insert(longer.begin() + content, 0);
  const Bytes shorter(good.begin() + 1, good.end());
  for (const Bytes& other : {shorter, longer, Bytes(good.begin(), good.end() - 1), Bytes()})
    EXPECT_EQ(board::VerifyImageSignature(other), EFI_SECURITY_VIOLATION) << other.size();
}

TEST(Flasher, KnowsAnImageOfThisBoardWithOrWithoutItsCapsuleHeader) {
  const auto capsule = board::FlasherReadImage(Content().data());
  ASSERT_TRUE(capsule);
  EXPECT_EQ(capsule->version, "1900");
  EXPECT_EQ(capsule->build_date, "03/16/2020");
  const auto bare = board::FlasherReadImage(capsule->volume.data());
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->volume.size(), capsule->volume.size());

  const Bytes random(8192, 0xA5);
  EXPECT_FALSE(board::FlasherReadImage(random.data()));
  EXPECT_FALSE(board::FlasherReadImage(nullptr));
}

uint32_t progress_calls = 0;

TEST(Flasher, WritesTheWholeChipAndCountsTheWorkDown) {
  fake::PowerOn();
  progress_calls = 0;
  const auto image = board::FlasherReadImage(Content().data());
  ASSERT_TRUE(image);
  Bytes old(kFlashSize, 0);
  std::copy(image->volume.begin(), image->volume.end(), old.begin());
  old[100] ^= 1;  // Still a volume header, but not the new volume.
  fake::Disk& flash = fake::AddDisk(DevicePathAppendNode({}, NodeKind::kPci, Bytes{0, 4}), old);

  const uint32_t units = board::FlasherWorkUnits();
  ASSERT_GT(units, 1u);
  uint32_t remaining = units;
  ASSERT_EQ(board::FlasherWriteVolume(image->volume, remaining, [] { ++progress_calls; }),
            EFI_SUCCESS);
  EXPECT_EQ(remaining, 0u);
  EXPECT_EQ(progress_calls, units);
  ASSERT_EQ(flash.contents.size(), kFlashSize);
  EXPECT_TRUE(std::equal(image->volume.begin(), image->volume.end(), flash.contents.begin()));
  EXPECT_TRUE(std::all_of(flash.contents.begin() + image->volume.size(), flash.contents.end(),
                          [](uint8_t byte) { return byte == 0xFF; }));
}

}  // namespace
