/*
 * Decodes and encodes small BMP files built in memory and scales a two-pixel image. File puts a
 * header, a palette and raw rows together, so a test controls each byte that the decoder sees.
 * Rows lie bottom-up in the file but top-down in the decoded image, which is why the expected
 * pixels begin with the file's second row.
 */
#include "engine/core/image/bmp.h"

#include <gtest/gtest.h>

#include "platform/base/byte_writer.h"

namespace {

using Pixel = EFI_GRAPHICS_OUTPUT_BLT_PIXEL;

constexpr Pixel kBlue = {255, 0, 0, 0};
constexpr Pixel kRed = {0, 0, 255, 0};
// Entry 0 is blue and entry 1 red, four bytes each in the order blue, green, red, unused.
const Bytes kPalette = {255, 0, 0, 0, 0, 0, 255, 0};

Bytes File(uint16_t bits, uint32_t width, uint32_t height, const Bytes& palette,
           const Bytes& rows) {
  const BmpHeader header = {
      .pixel_offset = static_cast<uint32_t>(sizeof(BmpHeader) + palette.size()),
      .width = width,
      .height = height,
      .bits_per_pixel = bits};
  return ByteWriter().Append(AsBytes(header)).Append(palette).Append(rows).Take();
}

TEST(Bmp, EveryDepthGivesTheSamePicture) {
  const Bytes files[] = {
      File(1, 3, 2, kPalette, {0x20, 0, 0, 0, 0xC0, 0, 0, 0}),
      File(4, 3, 2, kPalette, {0x00, 0x10, 0, 0, 0x11, 0x00, 0, 0}),
      File(8, 3, 2, kPalette, {0, 0, 1, 9, 1, 1, 0, 9}),
      File(24, 3, 2, {},
           {255, 0, 0, 255, 0, 0, 0, 0, 255, 9, 9, 9, 0, 0, 255, 0, 0, 255, 255, 0, 0}),
      File(32, 3, 2, {},
           {255, 0, 0, 9, 255, 0, 0, 9, 0, 0, 255, 9, 0, 0, 255, 9, 0, 0, 255, 9, 255, 0, 0, 9}),
  };
  for (const Bytes& file : files) {
    BltImage image;
    ASSERT_EQ(BmpDecodeToBlt(file, image), EFI_SUCCESS);
    EXPECT_EQ(image.width, 3u);
    EXPECT_EQ(image.pixels, (std::vector{kRed, kRed, kBlue, kBlue, kBlue, kRed}));
  }
}

TEST(Bmp, HostileFilesAreRefused) {
  // Four zero bytes, a full row for the one-pixel images below.
  const Bytes row(4);
  Bytes compressed = File(8, 1, 1, kPalette, row);
  compressed[offsetof(BmpHeader, compression)] = 1;
  Bytes pixels_elsewhere = File(24, 1, 1, {}, row);
  // Sets the top byte of the offset, which then points far past the end of the file.
  pixels_elsewhere[offsetof(BmpHeader, pixel_offset) + 3] = 0xFF;

  const Bytes files[] = {
      {'B', 'M'},
      compressed,
      pixels_elsewhere,
      File(16, 1, 1, {}, row),
      File(24, 0, 1, {}, row),
      File(24, 1, 2, {}, row),           // A row is missing.
      File(24, 1, 0xFFFFFFFF, {}, row),  // Top-down.
      File(1, 1 << 15, 1 << 15, kPalette, row),
      File(8, 1, 1, kPalette, {2, 0, 0, 0}),  // No such colour.
  };
  for (const Bytes& file : files) {
    BltImage image;
    EXPECT_EQ(BmpDecodeToBlt(file, image), EFI_UNSUPPORTED) << &file - files;
    EXPECT_TRUE(image.pixels.empty());
  }
}

TEST(Bmp, EncodedRowsArePaddedAndReadBack) {
  BltImage image;
  ASSERT_TRUE(image.Allocate(5, 2));
  image.Row(0)[4] = kRed;
  image.Row(1)[0] = kBlue;
  Bytes file(BmpEncodedSize(image));
  // Five pixels take 15 bytes, padded to 16, after a header of 54.
  EXPECT_EQ(file.size(), 54u + 2 * 16);
  BmpEncode(image, file);

  BltImage decoded;
  ASSERT_EQ(BmpDecodeToBlt(file, decoded), EFI_SUCCESS);
  EXPECT_EQ(decoded.pixels, image.pixels);
}

// Rows are converted four pixels at a time, the rest one by one.
// Eleven pixels: a group of eight, converted a word at a time, and three more one by one.
TEST(Bmp, EachChannelOfEachPixelKeepsItsPlace) {
  // Eleven pixels take 33 bytes, padded to 36.
  constexpr size_t kWidth = 11, kStride = 36;
  BltImage image;
  ASSERT_TRUE(image.Allocate(kWidth, 2));
  Bytes rows;
  for (size_t row = 0; row < 2; ++row) {
    for (size_t x = 0; x < kWidth; ++x) {
      // Runs from 1 to 64, so no two channels in the picture share a value and a swapped byte
      // shows up.
      const auto first = static_cast<uint8_t>(1 + 3 * (x + kWidth * row));
      image.Row(1 - row)[x] = {first, static_cast<uint8_t>(first + 1),
                               static_cast<uint8_t>(first + 2), 0x77};
      rows.insert(rows.end(),
                  {first, static_cast<uint8_t>(first + 1), static_cast<uint8_t>(first + 2)});
    }
    rows.resize(kStride * (row + 1));
  }
  Bytes file(BmpEncodedSize(image));
  BmpEncode(image, file);
  EXPECT_EQ(Bytes(file.begin() + sizeof(BmpHeader), file.end()), rows);

  BltImage decoded;
  ASSERT_EQ(BmpDecodeToBlt(file, decoded), EFI_SUCCESS);
  // The file has no room for the fourth byte, so the 0x77 is lost and decoding gives 0.
  for (Pixel& pixel : image.pixels) pixel.Reserved = 0;
  EXPECT_EQ(decoded.pixels, image.pixels);
}

TEST(Scaling, BlendsNeighboursAndRepeatsTheEdge) {
  const BltImage source = {2, 1, {kBlue, kRed}};
  BltImage scaled;
  ASSERT_TRUE(scaled.Allocate(4, 2));
  BitmapScaleBilinear(source, scaled);
  constexpr Pixel kHalfway = {127, 0, 127, 0};
  // Target columns fall on source positions 0, 0.5, 1 and 1.5. The second blends to 127; the last
  // has no right neighbour and repeats red. The single source row serves both target rows.
  EXPECT_EQ(scaled.pixels, (std::vector{kBlue, kHalfway, kRed, kRed, kBlue, kHalfway, kRed, kRed}));
}

}  // namespace
