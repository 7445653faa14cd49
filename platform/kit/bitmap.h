#pragma once

#include <cstddef>
#include <span>

#include "platform/kit/color.h"
#include "platform/kit/geometry.h"
#include "platform/kit/raster.h"

namespace kit {

// Sets every pixel of `pixels` to `pixel`, four at a time: an emulator runs each store on its own,
// and the plain loop that a compiler makes of a fill stores one pixel at a time. A row need not
// start on the quad's alignment, so the quad is copied, which compiles to one unaligned store.
inline void FillPixels(std::span<Pixel> pixels, Pixel pixel) {
  using Quad = Pixel __attribute__((vector_size(4 * sizeof(Pixel))));
  const Quad quad = {pixel, pixel, pixel, pixel};
  size_t i = 0;
  for (; i + 4 <= pixels.size(); i += 4) __builtin_memcpy(&pixels[i], &quad, sizeof quad);
  for (; i < pixels.size(); ++i) pixels[i] = pixel;
}

// Premultiplied ARGB pixels, rows top down and without padding. Allocate() clears to transparent.
class Bitmap : public Raster<Pixel> {
 public:
  // An opaque bitmap is copied, not blended: its owner vouches that every pixel's alpha is 255.
  bool IsOpaque() const { return opaque_; }
  void SetOpaque(bool opaque) { opaque_ = opaque; }

  void Erase(Color color = kTransparent) { FillPixels(Pixels(), Premultiply(color)); }

 private:
  bool opaque_ = false;
};

}  // namespace kit
