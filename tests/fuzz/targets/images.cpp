#include <cstdio>

#include "engine/core/image/bmp.h"
#include "engine/core/image/jpeg.h"
#include "engine/core/image/kit_decoders.h"
#include "platform/base/byte_writer.h"
#include "platform/kit/image_decoder.h"
#include "tests/fuzz/target.h"
#include "tests/support/png_samples.h"

namespace {

Bytes Bitmap(uint16_t bits_per_pixel) {
  const uint32_t palette_size = bits_per_pixel <= 8 ? 4 << bits_per_pixel : 0;
  const BmpHeader header{.pixel_offset = uint32_t{sizeof(BmpHeader)} + palette_size,
                         .width = 3,
                         .height = 2,
                         .bits_per_pixel = bits_per_pixel};
  return ByteWriter().Append(AsBytes(header)).Fill(palette_size + 24, 0x21).Take();
}

Bytes EncodeNoise(const std::string& cjpeg_options) {
  const std::string command =
      "{ echo P6 32 16 255; seq 999 | head -c 1536; } | cjpeg " + cjpeg_options;
  FILE* encoder = popen(command.c_str(), "r");
  if (!encoder) return {};
  Bytes file(8192);
  file.resize(std::fread(file.data(), 1, file.size(), encoder));
  pclose(encoder);
  return file;
}

const RegisterFuzzTarget bmp("bmp", {
                                        [] {
                                          return std::vector{Bitmap(1), Bitmap(4), Bitmap(8),
                                                             Bitmap(24), Bitmap(32)};
                                        },
                                        [](ByteView input) {
                                          BltImage image;
                                          (void)BmpDecodeToBlt(input, image);
                                        },
                                    });

const RegisterFuzzTarget jpeg("jpeg", {
                                          [] {
                                            return std::vector{
                                                EncodeNoise(""),
                                                EncodeNoise("-sample 1x1 -optimize -restart 1B")};
                                          },
                                          [](ByteView input) {
                                            BltImage image;
                                            (void)JpegDecodeToBlt(input, image);
                                            if (const auto stream = JpegParseMarkers(
                                                    input, JpegStrictness::kLenient))
                                              (void)JpegDecodeStream(*stream, image);
                                          },
                                      });

// The pictures that the firmware carries decoded.
const RegisterFuzzTarget pixel_runs("pixel_runs", {
                                                      [] {
                                                        return std::vector<Bytes>{
                                                            ByteWriter()
                                                                .Append(kit::kPixelRunSignature)
                                                                .U32(3)
                                                                .U32(2)
                                                                .U32(kit::kFillRun | 4)
                                                                .U32(0x80800000)
                                                                .U32(2)
                                                                .U32(0xff0000ff)
                                                                .U32(0x40400000)
                                                                .Take()};
                                                      },
                                                      [](ByteView input) {
                                                        kit::MemoryStream stream(input);
                                                        kit::Bitmap bitmap;
                                                        if (const auto decoder =
                                                                kit::CreatePixelRunDecoder(stream))
                                                          (void)decoder->Decode(stream, bitmap);
                                                      },
                                                  });

// The pictures that setup loads from firmware files and from the platform's image resources, read
// by the decoder that their first bytes select, as setup does.
std::vector<Bytes> PictureSeeds() {
  return {ToBytes(ByteView(kHalfRedThenBluePng)), Bitmap(24), Bitmap(8), EncodeNoise("")};
}

void DecodePicture(ByteView input) {
  kit::MemoryStream stream(input);
  kit::Bitmap bitmap;
  if (const auto decoder = ImageDecoderSelect(stream)) (void)decoder->Decode(stream, bitmap);
}

const RegisterFuzzTarget pictures("pictures", {PictureSeeds, DecodePicture});

}  // namespace
