// The charts of the XiFan page: the profile that each one shows and edits, and the one on show.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "gui/setup/tree/item_tree.h"
#include "platform/vendor/fan_profile.h"
#include "platform/vendor/fan_variables.h"

class CFanCurveChart;

namespace xifan {

inline GuiItemNode* XiFanCurrentChart = nullptr;
// The charts' profiles, in pixels, in the order of `FanTable`.
inline std::array<FanProfile, kXiFanCount> XiFanChartProfiles = {};

CFanCurveChart* ChartOf(const GuiItemNode* node);
CFanCurveChart* CurrentChart();
size_t FanIndexOf(uint32_t fan_id);

// The fan's current profile, as its chart shows it: the manual curve within its minimums and
// ending at full speed.
FanProfile PrepareChartProfile(uint32_t fan_id);
bool XiFanManualPointsChanged();
// Puts what the chart on show shows into force.
void XiFanApplyChart();
// Puts every chart back on its fan's current profile.
void ResetCharts();

}  // namespace xifan
