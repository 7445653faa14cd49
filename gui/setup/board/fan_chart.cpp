#include "gui/setup/board/fan_chart.h"

#include <initializer_list>

namespace {

constexpr float kAxisRange = 100;

// The chart's values are never negative.
// NOLINTNEXTLINE(bugprone-incorrect-roundings)
int32_t Round(float value) { return static_cast<int32_t>(value + 0.5f); }

}  // namespace

void FanCurveToChart(FanCurve& curve, int32_t width, int32_t height) {
  for (uint32_t& x : curve.temperature) x = Round(width * static_cast<int32_t>(x) / kAxisRange);
  for (uint32_t& y : curve.duty) y = Round(height - FanDutyToPercent(y) * height / kAxisRange);
}

void FanProfileToChart(FanProfile& profile, int32_t width, int32_t height) {
  for (FanCurve* curve :
       {&profile.standard, &profile.turbo, &profile.silent, &profile.full_speed, &profile.manual}) {
    FanCurveToChart(*curve, width, height);
  }
}

void FanChartToCurve(FanCurve& curve) {
  for (uint32_t& x : curve.temperature) {
    x = Round(static_cast<int32_t>(x) * kAxisRange / kFanChartWidth);
  }
  for (uint32_t& y : curve.duty) {
    const int32_t rise = kFanChartHeight - static_cast<int32_t>(y);
    y = FanPercentToDuty(rise > 0 ? Round(rise * kAxisRange / kFanChartHeight) : 0);
  }
}
