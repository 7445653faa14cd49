#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

enum class MotionAxis : uint32_t { kX = 0, kY = 1, kBoth = 2 };

constexpr bool MovesX(MotionAxis axis) { return axis != MotionAxis::kY; }
constexpr bool MovesY(MotionAxis axis) { return axis != MotionAxis::kX; }

struct MotionPoint {
  int32_t x = 0;
  int32_t y = 0;

  constexpr bool operator==(const MotionPoint&) const = default;
};

// The bounds of one coordinate or extent. Where they cross, the maximum holds.
struct MotionLimits {
  std::optional<int32_t> min;
  std::optional<int32_t> max;

  constexpr int32_t Apply(int32_t value) const {
    if (min) value = std::max(value, *min);
    if (max) value = std::min(value, *max);
    return value;
  }
};
