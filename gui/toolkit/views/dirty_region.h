#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "platform/kit/geometry.h"

// The parts of the screen that must be composited again, as rectangles that never overlap.
class DirtyRegion {
 public:
  static constexpr size_t kMaxRectangles = 40;

  // Adds the part of `area` that lies on `screen`. One rectangle too many dirties the whole screen.
  void Add(kit::IntRect area, const kit::IntRect& screen);
  void Clear() { rectangles_.clear(); }
  std::span<const kit::IntRect> Rectangles() const { return rectangles_; }

 private:
  std::vector<kit::IntRect> rectangles_;
};
