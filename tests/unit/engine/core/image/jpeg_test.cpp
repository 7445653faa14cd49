// The reference is libjpeg, through its cjpeg and djpeg commands.

#include "engine/core/image/jpeg.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <random>

#include "engine/core/image/bmp.h"
#include "engine/core/image/kit_decoders.h"

namespace {

// The pipe only reads, so the input goes through a file, closed first so that the command sees all
// of it. The process id in its name keeps test processes running side by side apart.
Bytes Filter(const std::string& command, ByteView input) {
  const std::string path = testing::TempDir() + "jpeg_test." + std::to_string(getpid());
  FILE* file = fopen(path.c_str(), "wb");
  fwrite(input.data(), 1, input.size(), file);
  fclose(file);

  FILE* pipe = popen((command + " " + path).c_str(), "r");
  Bytes output;
  // The byte is held as an int, since a data byte of 0xFF must differ from EOF.
  for (int byte; (byte = fgetc(pipe)) != EOF;) output.push_back(static_cast<uint8_t>(byte));
  EXPECT_EQ(pclose(pipe), 0) << command;
  remove(path.c_str());
  return output;
}

// Gradients with a hard edge, of a size that fills neither kind of MCU.
Bytes Encode(const std::string& options, size_t width = 100, size_t height = 50) {
  BltImage image;
  EXPECT_TRUE(image.Allocate(width, height));
  for (size_t y = 0; y < height; ++y) {
    for (size_t x = 0; x < width; ++x) {
      // For the default size the gradients end at 198 and 245, so they do not wrap. 100 by 50
      // leaves 4 and 2 pixels over in blocks of 8 as well as of 16.
      image.Row(y)[x] = {static_cast<uint8_t>(x * 2), static_cast<uint8_t>(y * 5),
                         static_cast<uint8_t>((x + y) % 37 < 18 ? 230 : 20), 0};
    }
  }
  Bytes bmp(BmpEncodedSize(image));
  BmpEncode(image, bmp);
  return Filter("cjpeg " + options, bmp);
}

bool KitAccepts(ByteView file) {
  kit::MemoryStream stream(file);
  kit::Bitmap bitmap;
  return ImageDecoderSelect(stream)->Decode(stream, bitmap);
}

// cjpeg gives each table a segment of its own; other encoders put them all into one.
Bytes WithSegmentsJoined(Bytes file, uint8_t marker) {
  // The big-endian length counts its own two bytes but not the marker, so the next segment starts
  // 2 + length further on.
  const auto length_at = [&file](size_t at) { return size_t{file[at + 2]} << 8 | file[at + 3]; };
  size_t first = 2;
  while (file[first + 1] != marker) first += 2 + length_at(first);
  for (size_t next; file[(next = first + 2 + length_at(first)) + 1] == marker;) {
    // The second length field disappears: two segments of 67 become one of 132.
    const size_t length = length_at(first) + length_at(next) - 2;
    file.erase(file.begin() + next, file.begin() + next + 4);
    file[first + 2] = static_cast<uint8_t>(length >> 8);
    file[first + 3] = static_cast<uint8_t>(length);
  }
  return file;
}

TEST(Jpeg, DecodesLikeLibjpeg) {
  const Bytes files[] = {
      Encode("-sample 1x1 -quality 95"),
      Encode("-sample 2x2 -quality 60"),
      Encode("-sample 2x2 -optimize"),
      Encode("-sample 2x2 -restart 1"),
      Encode("-sample 1x1 -restart 3B"),
      WithSegmentsJoined(WithSegmentsJoined(Encode("-sample 2x2"), 0xDB), 0xC4),
  };
  for (const Bytes& file : files) {
    SCOPED_TRACE(&file - files);
    BltImage ours, theirs;
    ASSERT_EQ(JpegDecodeToBlt(file, ours), EFI_SUCCESS);
    // With -nosmooth, djpeg repeats chroma samples instead of interpolating them.
    ASSERT_EQ(BmpDecodeToBlt(Filter("djpeg -nosmooth -bmp", file), theirs), EFI_SUCCESS);
    ASSERT_EQ(ours.width, theirs.width);
    ASSERT_EQ(ours.height, theirs.height);

    const ByteView a = AsBytes(ours.pixels), b = AsBytes(theirs.pixels);
    int worst = 0;
    double total = 0;
    for (size_t i = 0; i < a.size(); ++i) {
      worst = std::max(worst, std::abs(a[i] - b[i]));
      total += std::abs(a[i] - b[i]);
    }
    // The transform keeps no fraction bits between its steps.
    EXPECT_LE(worst, 20);
    // The sum covers four bytes a pixel, but only three are colour channels, hence the divisor.
    EXPECT_LE(total / (3 * ours.pixels.size()), 2.5);
  }
}

TEST(Jpeg, TheLogoAndTheKitAcceptDifferentStreams) {
  Bytes without_jfif = Encode("");
  // Offset 6 holds the J of JFIF, after two markers and a length of two bytes each. Only the kit
  // insists on it.
  without_jfif[6] = 'X';
  const struct {
    Bytes file;
    bool logo, kit;
  } cases[] = {
      {Encode(""), true, true},
      {without_jfif, true, false},
      {Encode("-restart 1"), true, false},
      {Encode("-sample 2x1"), false, false},
      {Encode("-progressive"), false, false},
      {Encode("-grayscale"), false, false},
  };
  for (const auto& test : cases) {
    BltImage image;
    EXPECT_EQ(JpegDecodeToBlt(test.file, image), test.logo ? EFI_SUCCESS : EFI_UNSUPPORTED)
        << &test - cases;
    EXPECT_EQ(KitAccepts(test.file), test.kit) << &test - cases;
  }
}

TEST(Jpeg, DamagedFilesNeverGiveAPartialPictureOrAStrayAccess) {
  const Bytes file = Encode("-restart 1B", 24, 20);
  constexpr size_t kEndMarkerSize = 2;
  // Stops short of the prefix that lacks nothing but the end marker, since that one still holds
  // the whole picture.
  for (size_t size = 0; size < file.size() - kEndMarkerSize; ++size) {
    BltImage image;
    // Each prefix is copied to a buffer of its own, so a read past its end cannot quietly find the
    // rest of the file.
    EXPECT_EQ(JpegDecodeToBlt(ToBytes(ByteView(file).first(size)), image), EFI_UNSUPPORTED) << size;
    EXPECT_TRUE(image.pixels.empty());
  }

  // The fixed seed repeats the same damage in every run.
  std::mt19937 random(1);
  for (int round = 0; round < 3000; ++round) {
    Bytes damaged = file;
    for (int i = 0; i < 3; ++i) damaged[random() % damaged.size()] = static_cast<uint8_t>(random());
    BltImage image;
    const EFI_STATUS status = JpegDecodeToBlt(damaged, image);
    // Some damaged files still decode, so the test asks only that status and picture agree. The
    // kit's answer is ignored; it just has to return.
    EXPECT_EQ(EFI_ERROR(status), image.pixels.empty());
    KitAccepts(damaged);
  }
}

}  // namespace
