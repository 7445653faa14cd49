#include "gui/setup/board/xifan_charts.h"

#include <algorithm>

#include "gui/setup/board/fan_chart.h"
#include "gui/setup/board/fan_profiles.h"
#include "gui/setup/board/xifan_page_table.h"
#include "gui/setup/screens/zo_mode.h"
#include "gui/toolkit/displays/fan_curve_chart.h"

namespace xifan {
namespace {

constexpr uint32_t kFullDuty = 255;

}  // namespace

CFanCurveChart* ChartOf(const GuiItemNode* node) {
  return node ? node->GetControl<CFanCurveChart>() : nullptr;
}
CFanCurveChart* CurrentChart(const XiFanPage& page) { return ChartOf(page.XiFanCurrentChart); }

size_t FanIndexOf(uint32_t fan_id) {
  for (size_t i = 0; i < kXiFanCount; ++i) {
    if (FanTable[i].id == fan_id) return i;
  }
  return 0;
}

FanProfile PrepareChartProfile(uint32_t fan_id) {
  FanProfile profile = FanCurrentProfiles[FanIndexOf(fan_id)];
  for (size_t i = 0; i < kFanCurvePoints; ++i) {
    profile.manual.temperature[i] =
        std::max(profile.manual.temperature[i], profile.minimum_temperature);
    profile.manual.duty[i] = std::max(profile.manual.duty[i], profile.minimum_duty);
  }
  profile.manual.duty[kFanCurvePoints - 1] = kFullDuty;
  FanProfileToChart(profile);
  return profile;
}

bool XiFanManualPointsChanged(const XiFanPage& page) {
  CFanCurveChart* chart = CurrentChart(page);
  if (!chart) return false;
  FanCurve saved = chart->GetProfile().manual;
  FanCurve shown = chart->GetPoints();
  FanChartToCurve(saved);
  FanChartToCurve(shown);
  return saved != shown;
}

void XiFanApplyChart(const XiFanPage& page) {
  CFanCurveChart* chart = CurrentChart(page);
  if (!chart) return;
  FanCurve points = chart->GetPoints();
  chart->GetView()->MarkDirty();
  FanChartToCurve(points);
  FanApplyProfile(chart->GetFanId(), chart->GetCurveMode(), points, chart->GetProfileSet(),
                  chart->GetFanOff());
  ZoModeFanGraphUpdate();
}

void ResetCharts(XiFanPage& page) {
  GuiItemNode* area = Find(kChartArea);
  if (!area) return;
  for (const auto& node : area->children) {
    CFanCurveChart* chart = ChartOf(node.get());
    if (!chart) continue;
    const size_t fan = FanIndexOf(XiFanItemDataOf(node->item).fan_id);
    page.XiFanChartProfiles[fan] = PrepareChartProfile(FanTable[fan].id);
    const FanProfile& profile = page.XiFanChartProfiles[fan];
    chart->SetProfile(profile);
    chart->SetCurveMode(profile.kind);
    chart->SetFanOff(profile.fan_off != 0);
    chart->SetProfileSet(profile.set);
    chart->SetPoints(profile.manual);
    chart->SavePoints();
    chart->SetChanged(false);
  }
}

}  // namespace xifan
