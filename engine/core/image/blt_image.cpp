#include "engine/core/image/blt_image.h"

#include <algorithm>
#include <cstdint>

#include "platform/base/bytes.h"

namespace {

constexpr int kFractionBits = 8;
constexpr int kOne = 1 << kFractionBits;

// A source position in 8.8 fixed point, as the two pixels around it.
struct Sample {
  size_t first;
  size_t second;
  int fraction;
};

Sample SampleAt(size_t position, size_t extent) {
  const size_t first = std::min(position >> kFractionBits, extent - 1);
  return {first, std::min(first + 1, extent - 1), static_cast<int>(position % kOne)};
}

constexpr int Interpolate(int from, int to, int fraction) {
  return from * kOne + fraction * (to - from);
}

}  // namespace

bool BltImage::Allocate(size_t new_width, size_t new_height) {
  *this = {};
  if (new_height != 0 && new_width >= SIZE_MAX / sizeof(pixels[0]) / new_height) return false;
  if (!TryResize(pixels, new_width * new_height)) return false;
  width = new_width;
  height = new_height;
  return true;
}

void BitmapScaleBilinear(const BltImage& source, BltImage& destination) {
  using Pixel = EFI_GRAPHICS_OUTPUT_BLT_PIXEL;
  if (source.pixels.empty() || destination.pixels.empty()) return;
  const size_t step_x = source.width * kOne / destination.width;
  const size_t step_y = source.height * kOne / destination.height;

  for (size_t row = 0; row < destination.height; ++row) {
    const Sample y = SampleAt(row * step_y, source.height);
    const auto upper = source.Row(y.first);
    const auto lower = source.Row(y.second);
    const auto out = destination.Row(row);
    for (size_t column = 0; column < destination.width; ++column) {
      const Sample x = SampleAt(column * step_x, source.width);
      for (const auto channel : {&Pixel::Blue, &Pixel::Green, &Pixel::Red}) {
        const int top = Interpolate(upper[x.first].*channel, upper[x.second].*channel, x.fraction);
        const int bottom =
            Interpolate(lower[x.first].*channel, lower[x.second].*channel, x.fraction);
        out[column].*channel =
            static_cast<uint8_t>(Interpolate(top, bottom, y.fraction) >> (2 * kFractionBits));
      }
    }
  }
}
