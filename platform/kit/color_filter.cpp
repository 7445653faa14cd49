/*
 * Runs pixels through a colour matrix held in fixed point: each pixel is unpremultiplied, because
 * the weights apply to channels independent of alpha, then weighed channel by channel and
 * premultiplied again.
 */
#include "platform/kit/color_filter.h"

#include <algorithm>

namespace kit {
namespace {

constexpr int kFractionBits = 16;
constexpr int kColumns = 5;
enum Row { kRed, kGreen, kBlue, kAlpha };

}  // namespace

ColorFilter::ColorFilter(const ColorMatrix& matrix) {
  std::ranges::transform(matrix, weights_.begin(), [](float weight) {
    return static_cast<int64_t>(weight * (1 << kFractionBits));
  });
}

void ColorFilter::Apply(std::span<Pixel> pixels) const {
  for (Pixel& pixel : pixels) {
    const Color color = Unpremultiply(pixel);
    pixel = Premultiply(Argb(Channel(kAlpha, color), Channel(kRed, color), Channel(kGreen, color),
                             Channel(kBlue, color)));
  }
}

uint32_t ColorFilter::Channel(int row, Color color) const {
  const int64_t* weight = &weights_[row * kColumns];
  const int64_t sum = weight[0] * RedOf(color) + weight[1] * GreenOf(color) +
                      weight[2] * BlueOf(color) + weight[3] * AlphaOf(color) + weight[4];
  // Adding one half before the shift rounds to nearest: a weight of 0.5 on 255 makes 127.5, which
  // becomes 128.
  const int64_t rounded = (sum + (1 << (kFractionBits - 1))) >> kFractionBits;
  return static_cast<uint32_t>(std::clamp<int64_t>(rounded, 0, 255));
}

}  // namespace kit
