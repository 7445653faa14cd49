// Between fan curves and the pixels of a chart, whose x runs over 0 to 100 degrees and whose y over
// 100 to 0 percent.
#pragma once

#include <cstdint>

#include "gui/toolkit/displays/fan_curve_point_layout.h"
#include "platform/vendor/fan_profile.h"

// The drawing area of the XiFan page's charts is the one in which their points move.

void FanCurveToChart(FanCurve& curve, int32_t width = kFanChartWidth,
                     int32_t height = kFanChartHeight);
// All five curves.
void FanProfileToChart(FanProfile& profile, int32_t width = kFanChartWidth,
                       int32_t height = kFanChartHeight);

// The duty goes by way of whole percent, so not every value comes back as it was.
void FanChartToCurve(FanCurve& curve);
