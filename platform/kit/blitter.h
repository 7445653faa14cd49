#pragma once

#include <optional>
#include <span>

#include "platform/kit/bitmap.h"
#include "platform/kit/color_filter.h"
#include "platform/kit/paint.h"

namespace kit {

// The last stage of all drawing: blends a paint, or rows of pixels, into the clipped target.
// Coordinates are the target's pixels.
class Blitter {
 public:
  // `clip_mask`, when given, covers `clip`. `matrix` places the paint's gradient.
  Blitter(Bitmap& target, const IntRect& clip, const Mask* clip_mask, const Paint& paint,
          const Matrix& matrix);

  void FillRect(const IntRect& rect) const;
  void FillMask(const Mask& mask, int offset_x = 0, int offset_y = 0) const;

  // These two work from (x, y) to the right, on pixels that lie inside the clip.
  void FillSpan(int x, int y, int count, uint8_t coverage) const;
  void BlendRow(int x, int y, std::span<const Pixel> pixels, bool opaque) const;

 private:
  struct Gradient {
    Matrix to_unit_circle;
    Color inner;
    Color outer;
  };

  Pixel GradientAt(int x, int y) const;
  // The slow way, for every case that is not plain.
  void ShadePixel(int x, int y, uint8_t coverage) const;
  void BlendClipped(int x, int y, Pixel source) const;
  bool IsPlain() const { return !gradient_ && !clip_mask_; }

  Bitmap& target_;
  IntRect clip_;
  const Mask* clip_mask_;
  Pixel pixel_;
  uint8_t alpha_;
  std::optional<Gradient> gradient_;
  std::optional<ColorFilter> filter_;
};

}  // namespace kit
