#pragma once

#include <array>
#include <cstdint>

#include "platform/kit/color.h"
#include "platform/kit/geometry.h"
#include "platform/vendor/fan_profile.h"

inline constexpr kit::Color kFanCurveColor = 0xfff2b700;

// Where a graph or chart draws fan curves, which are already in pixels.
struct FanCurveArea {
  // The curve rises from the bottom left corner and runs on level to the right edge.
  using Polyline = std::array<kit::Point, kFanCurvePoints + 3>;

  Polyline TracePreset(const FanCurve& curve) const;
  // The first point takes no part: up to the second, the curve is level, at no duty with `fan_off`.
  Polyline TraceManual(const FanCurve& curve, bool fan_off) const;

  int32_t margin_x = 0;
  int32_t margin_y = 0;
  int32_t width = 0;  // With the margins, like the height.
  int32_t height = 0;
};
