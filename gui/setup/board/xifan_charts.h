// The charts of the XiFan page: the profile that each one shows and edits, and the one on show.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gui/setup/board/xifan_page.h"
#include "gui/setup/tree/item_tree.h"
#include "platform/vendor/fan_profile.h"

class CFanCurveChart;

namespace xifan {

CFanCurveChart* ChartOf(const GuiItemNode* node);
CFanCurveChart* CurrentChart(const XiFanPage& page);
size_t FanIndexOf(uint32_t fan_id);

// The fan's current profile, as its chart shows it: the manual curve within its minimums and
// ending at full speed.
FanProfile PrepareChartProfile(uint32_t fan_id);
bool XiFanManualPointsChanged(const XiFanPage& page);
// Puts what the chart on show shows into force.
void XiFanApplyChart(const XiFanPage& page);
// Puts every chart back on its fan's current profile.
void ResetCharts(XiFanPage& page);

}  // namespace xifan
