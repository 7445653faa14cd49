/*
 * Blurs coverage masks and bitmaps in place with running means, first along the rows and then
 * along the columns. Each line is copied into a padded scratch vector, so that results written
 * back cannot disturb the sum, which gains one value and loses one per step whatever the radius.
 * BlurMask puts a mask through two such blurs and then combines it with the sharp shape as the
 * style asks; BoxBlur blurs colours once.
 */
#include "platform/kit/blur.h"

#include <cstring>
#include <vector>

namespace kit {
namespace {

constexpr int kMaxBlurExtent = 128;

// Replaces `count` values, `stride` apart, with their running mean over 2 * radius + 1 values,
// taking zeroes beyond the ends.
void AverageCoverage(uint8_t* values, int count, ptrdiff_t stride, int radius,
                     std::vector<uint8_t>& padded) {
  const int window = 2 * radius + 1;
  // The padding is `radius` zeroes in front and radius + 1 behind; the extra one is read by the
  // last step of the sum. With radius 1, the values 0, 255, 0 start the sum at 1 + 255 and become
  // 85, 85, 85.
  padded.assign(count + window, 0);
  for (int i = 0; i < count; ++i) padded[radius + i] = values[i * stride];

  int sum = window / 2;  // Rounds the mean.
  for (int i = 0; i < window; ++i) sum += padded[i];
  for (int i = 0; i < count; ++i) {
    values[i * stride] = static_cast<uint8_t>(sum / window);
    sum += padded[i + window] - padded[i];
  }
}

void BoxBlurCoverage(Raster<uint8_t>& coverage, int radius) {
  if (radius == 0) return;
  std::vector<uint8_t> scratch;
  for (int y = 0; y < coverage.Height(); ++y) {
    AverageCoverage(coverage.Row(y), coverage.Width(), 1, radius, scratch);
  }
  for (int x = 0; x < coverage.Width(); ++x) {
    AverageCoverage(coverage.Row(0) + x, coverage.Height(), coverage.Width(), radius, scratch);
  }
}

uint8_t CombineWithShape(BlurStyle style, uint8_t blurred, uint8_t shape) {
  switch (style) {
    case BlurStyle::kSolid:
      // The sum stays within 255, since the second term is at most 255 - shape.
      return static_cast<uint8_t>(shape + MultiplyAlpha(blurred, 255 - shape));
    case BlurStyle::kOuter:
      return MultiplyAlpha(blurred, 255 - shape);
    case BlurStyle::kInner:
      return MultiplyAlpha(blurred, shape);
    case BlurStyle::kNormal:
      break;
  }
  return blurred;
}

// As AverageCoverage, but for pixels, truncating, and repeating the end pixels.
void AveragePixels(Pixel* pixels, int count, ptrdiff_t stride, int radius,
                   std::vector<Pixel>& padded) {
  const int window = 2 * radius + 1;
  padded.resize(count + window);
  for (int i = 0; i < count + window; ++i) {
    padded[i] = pixels[std::clamp(i - radius, 0, count - 1) * stride];
  }

  int red = 0, green = 0, blue = 0;
  const auto add = [&](Pixel pixel, int sign) {
    red += sign * RedOf(pixel);
    green += sign * GreenOf(pixel);
    blue += sign * BlueOf(pixel);
  };
  for (int i = 0; i < window; ++i) add(padded[i], 1);
  for (int i = 0; i < count; ++i) {
    pixels[i * stride] = Argb(kOpaque, red / window, green / window, blue / window);
    add(padded[i + window], 1);
    add(padded[i], -1);
  }
}

}  // namespace

int BlurExtent(const Blur& blur) {
  return std::clamp(RoundToPixel(blur.radius), 0, kMaxBlurExtent);
}

Mask BlurMask(const Mask& mask, const Blur& blur) {
  const int extent = BlurExtent(blur);
  const IntRect& shape = mask.bounds;
  Mask blurred;
  if (shape.IsEmpty() || !blurred.Allocate(shape.Outset(extent))) return {};
  for (int y = shape.top; y < shape.bottom; ++y) {
    memcpy(blurred.At(shape.left, y), mask.At(shape.left, y), shape.Width());
  }

  // Two boxes in a row make a tent, which is close enough to a bell for shadows.
  BoxBlurCoverage(blurred.coverage, extent / 2);
  // The two radii add up to the extent, such as 2 and 3 for 5, so the spread just fills the
  // enlarged bounds.
  BoxBlurCoverage(blurred.coverage, extent - extent / 2);
  if (blur.style == BlurStyle::kNormal) return blurred;

  for (int y = blurred.bounds.top; y < blurred.bounds.bottom; ++y) {
    for (int x = blurred.bounds.left; x < blurred.bounds.right; ++x) {
      // The sharp mask may be read only within its own bounds; the margin around it counts as 0.
      const uint8_t sharp = shape.Contains({x, y, x + 1, y + 1}) ? *mask.At(x, y) : 0;
      *blurred.At(x, y) = CombineWithShape(blur.style, *blurred.At(x, y), sharp);
    }
  }
  return blurred;
}

void BoxBlur(Bitmap& bitmap, int radius) {
  std::vector<Pixel> scratch;
  for (int y = 0; y < bitmap.Height(); ++y) {
    AveragePixels(bitmap.Row(y), bitmap.Width(), 1, radius, scratch);
  }
  // Rows have no padding, so the pixel below lies Width() further on.
  for (int x = 0; x < bitmap.Width(); ++x) {
    AveragePixels(bitmap.Row(0) + x, bitmap.Height(), bitmap.Width(), radius, scratch);
  }
}

}  // namespace kit
