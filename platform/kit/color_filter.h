#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/kit/color.h"

namespace kit {

// A colour matrix in fixed point.
class ColorFilter {
 public:
  explicit ColorFilter(const ColorMatrix& matrix);

  void Apply(std::span<Pixel> pixels) const;

 private:
  uint32_t Channel(int row, Color color) const;

  std::array<int64_t, std::tuple_size_v<ColorMatrix>> weights_;
};

}  // namespace kit
