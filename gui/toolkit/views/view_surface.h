#pragma once

#include <cstdint>
#include <memory>

#include "platform/kit/bitmap.h"

// The off-screen pixels of one view. Most views cover only part of their area, or all of it with
// opaque pixels; the surface knows which, and so spares the compositor most of its blending.
class CViewSurface {
 public:
  // A transparent surface; null for a size without area or when memory runs out.
  static std::unique_ptr<CViewSurface> Create(int32_t width, int32_t height);

  kit::Bitmap& GetBitmap() { return bitmap_; }
  const kit::Bitmap& GetBitmap() const { return bitmap_; }

  // Every pixel outside this rectangle is transparent.
  const kit::IntRect& GetInkBounds() const { return ink_; }
  bool IsOpaque() const { return bitmap_.IsOpaque(); }

  void Clear();
  // Finds the ink bounds and the opacity after drawing.
  void Measure();
  // For pixels that may change at any time, or whose owner vouches that they are opaque.
  void AssumeInkEverywhere(bool opaque);

 private:
  kit::Bitmap bitmap_;
  kit::IntRect ink_;
};
