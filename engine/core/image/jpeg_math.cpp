#include "engine/core/image/jpeg_math.h"

#include <algorithm>

namespace {

constexpr int kFractionBits = 14;

// Lee's factorisation needs 1 / (2 cos(n pi / 16)) for n = 1 to 7.
constexpr int64_t kSecant1 = 8352;
constexpr int64_t kSecant2 = 8867;
constexpr int64_t kSecant3 = 9852;
constexpr int64_t kSecant4 = 11585;
constexpr int64_t kSecant5 = 14745;
constexpr int64_t kSecant6 = 21407;
constexpr int64_t kSecant7 = 41990;

constexpr int64_t kRedPerCr = 23400;
constexpr int64_t kGreenPerCb = 5638;
constexpr int64_t kGreenPerCr = 11700;
constexpr int64_t kBluePerCb = 28190;

constexpr int64_t Times(int64_t value, int64_t factor) { return value * factor >> kFractionBits; }

constexpr uint8_t ToChannel(int64_t fixed) {
  return static_cast<uint8_t>(std::clamp<int64_t>(fixed >> kFractionBits, 0, UINT8_MAX));
}

}  // namespace

void JpegIdct8(int16_t* values, size_t stride) {
  int64_t x[8];
  for (size_t i = 0; i < 8; ++i) x[i] = values[i * stride];

  const int64_t dc = Times(x[0], kSecant4);
  const int64_t middle = Times(x[4], kSecant4);
  const int64_t even_mix = Times(x[2] + x[6], kSecant4);
  const int64_t even_outer = Times(x[2] + even_mix, kSecant2);
  const int64_t even_inner = Times(x[2] - even_mix, kSecant6);
  const int64_t even[4] = {dc + middle + even_outer, dc - middle + even_inner,
                           dc - middle - even_inner, dc + middle - even_outer};

  const int64_t odd_middle = Times(x[3] + x[5], kSecant4);
  const int64_t odd_mix = Times(x[1] + x[3] + x[5] + x[7], kSecant4);
  const int64_t odd_outer = Times(x[1] + x[3] + odd_mix, kSecant2);
  const int64_t odd_inner = Times(x[1] + x[3] - odd_mix, kSecant6);
  const int64_t odd[4] = {Times(x[1] + odd_middle + odd_outer, kSecant1),
                          Times(x[1] - odd_middle + odd_inner, kSecant3),
                          Times(x[1] - odd_middle - odd_inner, kSecant5),
                          Times(x[1] + odd_middle - odd_outer, kSecant7)};

  for (size_t i = 0; i < 4; ++i) {
    values[i * stride] = static_cast<int16_t>((even[i] + odd[i]) >> 1);
    values[(7 - i) * stride] = static_cast<int16_t>((even[i] - odd[i]) >> 1);
  }
}

EFI_GRAPHICS_OUTPUT_BLT_PIXEL JpegYCbCrToRgb(int16_t y, int16_t cb, int16_t cr) {
  const int64_t luminance = int64_t{y} << kFractionBits;
  return {
      .Blue = ToChannel(luminance + (cb * kGreenPerCb >> 3) + cb * kBluePerCb),
      .Green = ToChannel(luminance - cb * kGreenPerCb - cr * kGreenPerCr),
      .Red = ToChannel(luminance + cr * kRedPerCr),
      .Reserved = 0,
  };
}
