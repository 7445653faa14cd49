#pragma once

#include <cstddef>
#include <span>

#include "platform/kit/color.h"
#include "platform/kit/geometry.h"
#include "platform/kit/raster.h"

namespace kit {

// Premultiplied ARGB pixels, rows top down and without padding. Allocate() clears to transparent.
class Bitmap : public Raster<Pixel> {
 public:
  // An opaque bitmap is copied, not blended: its owner vouches that every pixel's alpha is 255.
  bool IsOpaque() const { return opaque_; }
  void SetOpaque(bool opaque) { opaque_ = opaque; }

  void Erase(Color color = kTransparent) { std::ranges::fill(Pixels(), Premultiply(color)); }

 private:
  bool opaque_ = false;
};

}  // namespace kit
