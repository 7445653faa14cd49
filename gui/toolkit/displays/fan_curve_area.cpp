/*
 * Turns the five points of a fan curve into a line of eight, adding the bottom left corner, a
 * start on the left edge and an end on the right edge.
 */
#include "gui/toolkit/displays/fan_curve_area.h"

FanCurveArea::Polyline FanCurveArea::TracePreset(const FanCurve& curve) const {
  const auto point = [&](size_t i) {
    return kit::PointAt(margin_x + static_cast<int32_t>(curve.temperature[i]),
                        margin_y + static_cast<int32_t>(curve.duty[i]));
  };
  const kit::Point corner = kit::PointAt(margin_x, height - margin_y);
  const kit::Point start{corner.x, point(0).y};
  const kit::Point end{static_cast<float>(width - margin_x), point(4).y};
  return {corner, start, point(0), point(1), point(2), point(3), point(4), end};
}

FanCurveArea::Polyline FanCurveArea::TraceManual(const FanCurve& curve, bool fan_off) const {
  Polyline line = TracePreset(curve);
  const kit::Point corner = line[0];
  const kit::Point first_editable = line[3];
  line[1] =
      fan_off ? kit::Point{first_editable.x, corner.y} : kit::Point{corner.x, first_editable.y};
  // The first point is replaced by a copy of the second, which keeps the array's length. With
  // fan_off the line follows the bottom edge, then rises straight up to that point.
  line[2] = first_editable;
  return line;
}
