/*
 * Checks the decoder of a run-length picture format, with test files assembled word by word
 * through ByteWriter. Decode creates the decoder and runs it on the same stream, so a refusal at
 * either step counts as failure. Sound files must give exact premultiplied pixels and the right
 * opacity, while damaged ones must leave the bitmap empty. The last test compares two packs from
 * the build, one in this format and one of PNG files, matched by id.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/kit/image_decoder.h"
#include "tests/support/system.h"

namespace kit {
namespace {

// Already premultiplied: red equals alpha, the most that a valid pixel may hold.
constexpr Pixel kHalfRed = 0x80800000;
constexpr Pixel kBlue = 0xff0000ff;

ByteWriter Header(uint32_t width, uint32_t height) {
  return std::move(ByteWriter().Append(kPixelRunSignature).U32(width).U32(height));
}

// A 3 x 2 picture: a run of four half-transparent reds, then a blue and a red listed.
Bytes ThreeByTwo() {
  // A word with kFillRun set holds a count and is followed by one colour; without it, that many
  // colours follow. Here 4 + 2 gives the 6 pixels of 3 x 2.
  return Header(3, 2).U32(kFillRun | 4).U32(kHalfRed).U32(2).U32(kBlue).U32(kHalfRed).Take();
}

bool Decode(ByteView file, Bitmap& bitmap) {
  MemoryStream stream(file);
  const std::unique_ptr<ImageDecoder> decoder = CreatePixelRunDecoder(stream);
  return decoder && decoder->Decode(stream, bitmap);
}

std::vector<Pixel> PixelsOf(const Bitmap& bitmap) {
  return {bitmap.Pixels().begin(), bitmap.Pixels().end()};
}

TEST(PixelRunDecoder, FillsAndListsPixelsAndFindsOpacity) {
  Bitmap bitmap;
  ASSERT_TRUE(Decode(ThreeByTwo(), bitmap));
  EXPECT_EQ(bitmap.Width(), 3);
  EXPECT_EQ(PixelsOf(bitmap),
            (std::vector<Pixel>{kHalfRed, kHalfRed, kHalfRed, kHalfRed, kBlue, kHalfRed}));
  EXPECT_FALSE(bitmap.IsOpaque());

  // Nine pixels fill with wide stores and the rest one by one.
  ASSERT_TRUE(Decode(Header(3, 3).U32(kFillRun | 9).U32(kBlue).Take(), bitmap));
  EXPECT_EQ(PixelsOf(bitmap), std::vector<Pixel>(9, kBlue));
  EXPECT_TRUE(bitmap.IsOpaque());
}

TEST(PixelRunDecoder, RefusesWhatDoesNotGiveEveryPixelSoundlyAndLeavesTheBitmapAlone) {
  const Bytes sound = ThreeByTwo();
  // Each file breaks one rule and is otherwise sound, so that no other check can refuse it first.
  // The run of none, for example, is followed by a run that fills the picture, and 0x80810000 has
  // red at 0x81 over alpha 0x80.
  const struct {
    const char* fault;
    Bytes file;
  } cases[] = {
      {"another signature", ByteWriter()
                                .Append(AsBytes(sound).first(7))
                                .U8('X')
                                .Append(AsBytes(sound).subspan(8))
                                .Take()},
      {"no pixels", Header(0, 2).Take()},
      {"beyond the largest side",
       Header(kMaxRasterSide + 1, 1).U32(kFillRun | 16385).U32(0).Take()},
      {"a run of none", Header(1, 1).U32(kFillRun).U32(0).U32(kFillRun | 1).U32(0).Take()},
      {"a run past the end", Header(1, 1).U32(kFillRun | 2).U32(kBlue).Take()},
      {"runs that stop short", Header(2, 1).U32(kFillRun | 1).U32(kBlue).Take()},
      {"listed pixels cut off", Header(2, 1).U32(2).U32(kBlue).Take()},
      {"bytes after the last pixel", ByteWriter().Append(sound).U8(0).Take()},
      {"a colour above its alpha", Header(1, 1).U32(kFillRun | 1).U32(0x80810000).Take()},
      {"a listed colour above its alpha", Header(2, 1).U32(2).U32(kBlue).U32(0x000000ff).Take()},
  };
  for (const auto& [fault, file] : cases) {
    Bitmap bitmap;
    EXPECT_FALSE(Decode(file, bitmap)) << fault;
    EXPECT_TRUE(bitmap.IsEmpty()) << fault;
  }
  // Cuts the sound file at each possible length, from nothing to one byte short.
  for (size_t size = 0; size < sound.size(); ++size) {
    Bitmap bitmap;
    EXPECT_FALSE(Decode(AsBytes(sound).first(size), bitmap)) << size;
  }
}

// (id, file) of the pack that tools/render-pictures writes.
std::map<uint32_t, ByteView> ReadPack(ByteView pack) {
  std::map<uint32_t, ByteView> files;
  ByteReader index(pack);
  // Checking Ok as well ends the loop when the index runs out, however large the count claims to
  // be.
  for (uint32_t left = index.U32(); left > 0 && index.Ok(); --left) {
    const uint32_t id = index.U32();
    const uint32_t offset = index.U32();
    const uint32_t size = index.U32();
    if (RangeFits(offset, size, pack.size())) files[id] = pack.subspan(offset, size);
  }
  return files;
}

// The firmware carries its pictures decoded when it was built; they must show as the PNG files
// that they were rendered to would, pixel for pixel.
TEST(PixelRunDecoder, EveryPictureOfTheFirmwareIsItsPngFileDecoded) {
  const Bytes decoded_pack = ReadBuildFile("generated/pictures.pack");
  const Bytes png_pack = ReadBuildFile("generated/pictures-png.pack");
  const std::map<uint32_t, ByteView> decoded = ReadPack(decoded_pack);
  const std::map<uint32_t, ByteView> pngs = ReadPack(png_pack);
  ASSERT_GT(decoded.size(), 100u);
  // Equal counts, together with the lookup of each id below, mean that both packs hold the same
  // ids.
  ASSERT_EQ(decoded.size(), pngs.size());

  size_t opaque = 0;
  for (const auto& [id, file] : decoded) {
    ASSERT_TRUE(pngs.contains(id)) << id;
    MemoryStream png_stream(pngs.at(id));
    Bitmap from_png, from_runs;
    ASSERT_TRUE(CreatePngDecoder(png_stream)->Decode(png_stream, from_png)) << id;
    ASSERT_TRUE(Decode(file, from_runs)) << id;
    ASSERT_EQ(from_runs.Bounds(), from_png.Bounds()) << id;
    EXPECT_EQ(PixelsOf(from_runs), PixelsOf(from_png)) << id;
    // Opacity is compared separately, because equal pixels do not show that both decoders marked
    // the bitmap alike.
    EXPECT_EQ(from_runs.IsOpaque(), from_png.IsOpaque()) << id;
    opaque += from_runs.IsOpaque();
  }
  // The backgrounds, at least, are copied rather than blended.
  EXPECT_GE(opaque, 2u);
}

}  // namespace
}  // namespace kit
