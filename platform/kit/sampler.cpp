/*
 * Reads a bitmap through an affine transform with bilinear filtering, and reduces bitmaps by whole
 * factors. The constructor turns the target-to-source matrix into fixed-point steps, which
 * SampleRow adds up pixel by pixel, mixing four neighbours each time. Shrink works apart from this
 * and averages whole blocks.
 */
#include "platform/kit/sampler.h"

namespace kit {
namespace {

constexpr int kFractionBits = 24;
constexpr int kWeightBits = 8;

int64_t ToFixed(double value) { return static_cast<int64_t>(value * (1 << kFractionBits)); }
// The shift rounds down for negative values too: -0.25 lies in pixel -1, and Weight then gives 192
// of 256 towards pixel 0.
int WholePart(int64_t fixed) { return static_cast<int>(fixed >> kFractionBits); }
uint32_t Weight(int64_t fixed) {
  return static_cast<uint8_t>(fixed >> (kFractionBits - kWeightBits));
}

// Equal pixels, common in flat areas, need no blending.
Pixel Mix(Pixel from, Pixel to, uint32_t weight) {
  return from == to ? from : MixPixels(from, to, weight);
}

Pixel Average(const Bitmap& bitmap, const IntRect& block) {
  uint64_t alpha = 0, red = 0, green = 0, blue = 0;
  for (int y = block.top; y < block.bottom; ++y) {
    for (int x = block.left; x < block.right; ++x) {
      const Pixel pixel = bitmap.At(x, y);
      alpha += AlphaOf(pixel);
      red += RedOf(pixel);
      green += GreenOf(pixel);
      blue += BlueOf(pixel);
    }
  }
  // `block` must not be empty, as its area is the divisor. Adding half the area rounds to the
  // nearest: a sum of 10 over 4 pixels gives 3.
  const uint32_t area = block.Width() * block.Height();
  const auto mean = [area](uint64_t sum) { return static_cast<uint32_t>((sum + area / 2) / area); };
  return Argb(mean(alpha), mean(red), mean(green), mean(blue));
}

}  // namespace

Sampler::Sampler(const Bitmap& bitmap, const IntRect& source, const Matrix& to_source, Edge edge)
    : bitmap_(bitmap),
      source_(source),
      u_(MakeAxis(to_source.xx, to_source.xy, to_source.dx)),
      v_(MakeAxis(to_source.yx, to_source.yy, to_source.dy)),
      edge_(edge) {}

Sampler::Axis Sampler::MakeAxis(float per_x, float per_y, float origin) {
  // Both the target's and the source's pixels count from their centres.
  constexpr double kHalfWeightStep = 0.5 / (1 << kWeightBits);
  // Maps the centre of target pixel (0, 0) and takes off the source's half pixel. Enlarging
  // twofold, with per_x 0.5, per_y 0 and origin 0, gives -0.25. The half step makes Weight round
  // to the nearest instead of down.
  const double first = origin + (double{per_x} + per_y - 1) / 2 + kHalfWeightStep;
  return {ToFixed(per_x), ToFixed(per_y), ToFixed(first)};
}

void Sampler::SampleRow(int x, int y, std::span<Pixel> row) const {
  // The start is multiplied out for each call, so errors of the fixed-point steps do not pass from
  // one call to the next.
  int64_t u = u_.origin + x * u_.per_x + y * u_.per_y;
  int64_t v = v_.origin + x * v_.per_x + y * v_.per_y;
  for (Pixel& pixel : row) {
    const int left = WholePart(u);
    const int top = WholePart(v);
    Pixel upper, lower;
    // When all four neighbours lie in the source they are read directly, without the edge checks
    // of Fetch.
    if (source_.Contains({left, top, left + 2, top + 2})) {
      const Pixel* corner = bitmap_.Row(top) + left;
      const Pixel* below = corner + bitmap_.Width();
      upper = Mix(corner[0], corner[1], Weight(u));
      lower = Mix(below[0], below[1], Weight(u));
    } else {
      upper = Mix(Fetch(left, top), Fetch(left + 1, top), Weight(u));
      lower = Mix(Fetch(left, top + 1), Fetch(left + 1, top + 1), Weight(u));
    }
    pixel = Mix(upper, lower, Weight(v));
    u += u_.per_x;
    v += v_.per_x;
  }
}

Pixel Sampler::Fetch(int x, int y) const {
  if (edge_ == Edge::kClear && !source_.Contains({x, y, x + 1, y + 1})) return kTransparent;
  // Clamping to `source_` rather than to the bitmap keeps neighbouring parts of the bitmap from
  // bleeding in.
  return bitmap_.At(std::clamp(x, source_.left, source_.right - 1),
                    std::clamp(y, source_.top, source_.bottom - 1));
}

Bitmap Shrink(const Bitmap& bitmap, const IntRect& source, int x_factor, int y_factor) {
  Bitmap small;
  // Sizes round up: a width of 10 with a factor of 4 gives 3 columns, the last averaging only 2
  // source columns. Thus each block keeps at least one pixel after the intersection below.
  if (!small.Allocate((source.Width() + x_factor - 1) / x_factor,
                      (source.Height() + y_factor - 1) / y_factor)) {
    return small;
  }
  // Averages of fully opaque pixels are opaque, so the flag carries over.
  small.SetOpaque(bitmap.IsOpaque());
  for (int y = 0; y < small.Height(); ++y) {
    for (int x = 0; x < small.Width(); ++x) {
      const auto block = IntRect::FromXywh(source.left + x * x_factor, source.top + y * y_factor,
                                           x_factor, y_factor);
      small.Row(y)[x] = Average(bitmap, block.Intersection(source));
    }
  }
  return small;
}

}  // namespace kit
