#pragma once

#include <cstdint>
#include <span>

#include "platform/kit/bitmap.h"

namespace kit {

// Reads a part of a bitmap through a transform, mixing the four nearest pixels.
class Sampler {
 public:
  // What lies around the sampled part. Clear edges smooth the outline of a rotated picture.
  enum class Edge { kRepeat, kClear };

  // `to_source` maps target pixels to the bitmap's. `source` is a non-empty part of the bitmap.
  Sampler(const Bitmap& bitmap, const IntRect& source, const Matrix& to_source, Edge edge);

  // Fills `row` with the target pixels from (x, y) to the right.
  void SampleRow(int x, int y, std::span<Pixel> row) const;

 private:
  // A source coordinate as a function of the target pixel. Fixed point makes each pixel's value
  // exact, wherever its row happens to start.
  struct Axis {
    int64_t per_x, per_y, origin;
  };

  static Axis MakeAxis(float per_x, float per_y, float origin);
  Pixel Fetch(int x, int y) const;

  const Bitmap& bitmap_;
  IntRect source_;
  Axis u_;
  Axis v_;
  Edge edge_;
};

// The part `source` of `bitmap`, each block of `x_factor` by `y_factor` pixels averaged into one.
Bitmap Shrink(const Bitmap& bitmap, const IntRect& source, int x_factor, int y_factor);

}  // namespace kit
