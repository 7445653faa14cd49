#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/base/byte_reader.h"
#include "platform/kit/image_decoder.h"

namespace kit {
namespace {

struct PixelRunHeader {
  uint8_t signature[sizeof kPixelRunSignature];
  uint32_t width;
  uint32_t height;
};
static_assert(sizeof(PixelRunHeader) == 16);
static_assert(offsetof(PixelRunHeader, width) == 8 && offsetof(PixelRunHeader, height) == 12);

// A colour above its alpha would carry into the next channel when the pixel is blended.
constexpr bool IsPremultiplied(Pixel pixel) {
  const uint8_t alpha = AlphaOf(pixel);
  return RedOf(pixel) <= alpha && GreenOf(pixel) <= alpha && BlueOf(pixel) <= alpha;
}

// Fills `bitmap`, already of the header's size, from the runs; false unless they give exactly its
// pixels and every one is sound.
bool ReadRuns(ByteReader& in, Bitmap& bitmap) {
  const std::span<Pixel> pixels = bitmap.Pixels();
  bool opaque = true;
  for (size_t at = 0; at < pixels.size();) {
    const uint32_t run = in.U32();
    const size_t count = run & ~kFillRun;
    if (!in.Ok() || count == 0 || count > pixels.size() - at) return false;
    const std::span<Pixel> out = pixels.subspan(at, count);
    if (run & kFillRun) {
      const Pixel pixel = in.U32();
      if (!in.Ok() || !IsPremultiplied(pixel)) return false;
      FillPixels(out, pixel);
      opaque &= AlphaOf(pixel) == kOpaque;
    } else {
      const ByteView listed = in.Bytes(out.size_bytes());
      if (!in.Ok()) return false;
      std::memcpy(out.data(), listed.data(), listed.size());
      for (const Pixel pixel : out) {
        if (!IsPremultiplied(pixel)) return false;
        opaque &= AlphaOf(pixel) == kOpaque;
      }
    }
    at += count;
  }
  bitmap.SetOpaque(opaque);
  return in.AtEnd();
}

class PixelRunDecoder final : public ImageDecoder {
 public:
  ImageFormat getFormat() const override { return ImageFormat::kPixelRuns; }

 private:
  bool onDecode(Stream& stream, Bitmap& bitmap) override {
    const std::optional<std::vector<uint8_t>> file = stream.ReadAll();
    if (!file) return false;
    ByteReader in(*file);
    const auto header = in.Read<PixelRunHeader>();
    if (!in.Ok() || !std::ranges::equal(header.signature, kPixelRunSignature)) return false;
    // Allocate() refuses a side of 0 or beyond the kit's largest.
    if (header.width > kMaxRasterSide || header.height > kMaxRasterSide) return false;
    // The runs give every pixel, or the picture is refused.
    return bitmap.AllocateUncleared(static_cast<int>(header.width),
                                    static_cast<int>(header.height)) &&
           ReadRuns(in, bitmap);
  }
};

}  // namespace

std::unique_ptr<ImageDecoder> CreatePixelRunDecoder(Stream& stream) {
  return stream.StartsWith(kPixelRunSignature) ? std::make_unique<PixelRunDecoder>() : nullptr;
}

}  // namespace kit
