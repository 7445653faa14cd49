#include "gui/setup/board/xifan_handlers.h"

#include "gui/setup/board/fan_chart.h"
#include "gui/setup/board/fan_profiles.h"
#include "gui/setup/board/xifan_charts.h"
#include "gui/setup/board/xifan_controls.h"
#include "gui/setup/board/xifan_page.h"
#include "gui/setup/board/xifan_page_table.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/screens/zo_mode.h"
#include "gui/setup/tree/item_controls.h"
#include "gui/toolkit/displays/fan_curve_chart.h"
#include "platform/uefi/services.h"
#include "platform/vendor/fan_controller.h"

namespace xifan {

void XiFanKindChosen(GuiItem& button) {
  CFanCurveChart* chart = CurrentChart();
  if (!chart) return;
  const auto kind = static_cast<FanProfileKind>(button.node->id - kKindButtonFirst);
  if (kind == FanProfileKind::kManual) {
    FanProfileRestore(chart->GetFanId(), chart->GetProfileSet());
    FanCurve manual = FanCurrentProfiles[FanIndexOf(chart->GetFanId())].manual;
    FanCurveToChart(manual);
    chart->SetPoints(manual);
  }
  chart->SetCurveMode(kind);
  MarkChosenButtons();
  ShowFanOff(*chart);
  XiFanUpdateFanOffControls(chart->GetProfile().fan_off_offered, kind);
  if (kind == FanProfileKind::kManual && chart->IsChanged()) {
    XiFanSetUndoApplyDisabled(!XiFanManualPointsChanged());
  } else {
    XiFanSetUndoApplyDisabled(true);
  }
  XiFanApplyChart();
}

void XiFanTypeSwitchChanged() {
  CFanCurveChart* chart = CurrentChart();
  if (!chart) return;
  const FanProfileSet set = XiFanSwitchOn ? FanProfileSet::kPwm : FanProfileSet::kDc;
  if (XiFanSwitchOn) chart->SetFanOff(false);
  FanProfileRestore(chart->GetFanId(), set);
  chart->SetProfileSet(set);
  const size_t fan = FanIndexOf(chart->GetFanId());
  XiFanChartProfiles[fan] = PrepareChartProfile(chart->GetFanId());
  XiFanChartProfiles[fan].set = set;
  chart->SetProfile(XiFanChartProfiles[fan]);
  chart->RestorePoints();
  chart->GetView()->MarkDirty();
  XiFanUpdateFanOffControls(XiFanChartProfiles[fan].fan_off_offered, chart->GetCurveMode());
  ShowFanOff(*chart);
  XiFanApply();
}

void XiFanFanOffToggled() {
  CFanCurveChart* chart = CurrentChart();
  if (!chart) return;
  XiFanFanOff = !XiFanFanOff;
  chart->SetFanOff(XiFanFanOff);
  chart->SetChanged(true);
  XiFanSetUndoApplyDisabled(false);
}

void XiFanChartChanged() { XiFanSetUndoApplyDisabled(!XiFanManualPointsChanged()); }

void XiFanApply() {
  CFanCurveChart* chart = CurrentChart();
  if (!chart) return;
  if (chart->GetCurveMode() == FanProfileKind::kManual) chart->SavePoints();
  XiFanApplyChart();
  XiFanFocusKind(chart->GetCurveMode());
  XiFanSetUndoApplyDisabled(true);
}

void XiFanUndo() {
  CFanCurveChart* chart = CurrentChart();
  if (!chart) return;
  chart->RestorePoints();
  XiFanFanOff = chart->GetFanOff();
  GuiItemTreeRefresh(Find(kFanOffBox));
  XiFanFocusKind(chart->GetCurveMode());
  XiFanSetUndoApplyDisabled(true);
}

void XiFanExit() {
  GuiItemTreeInvalidate(GuiScreens().GuiMainScreen);
  GuiItemTreeShow(GuiScreens().GuiMainScreen, GuiScreens().GuiMainScreenItem);
}

void XiFanOptimizeAll() {
  EFI_HANDLE handle = nullptr;
  gBS->InstallMultipleProtocolInterfaces(&handle, &FanCalibrationRequestProtocol::kGuid, nullptr,
                                         nullptr);
  FanLoadSettings();
  ZoModeFanGraphPrepare();
  ZoModeFanGraphUpdate();
  GuiItemTreeShow(XiFanRoot, GuiScreens().GuiCurrentScreenItem);
  ResetCharts();
  if (CFanCurveChart* chart = CurrentChart()) {
    ShowTypeSwitchFor(*chart);
    ShowFanOff(*chart);
    XiFanUpdateFanOffControls(chart->GetProfile().fan_off_offered, chart->GetCurveMode());
    XiFanFocusKind(chart->GetCurveMode());
  }
  XiFanSetUndoApplyDisabled(true);
}

void XiFanFanButtonEvent(GuiItem& button, const ItemAction& action) {
  if (action.Is(ItemEvent::kFocusGained)) return XiFanDimEditing(true);
  if (action.Is(ItemEvent::kFocusLost)) {
    SetUsable(Find(kApplyButton), true);
    return XiFanDimEditing(false);
  }
  GuiItemNode* chart_node = XiFanFindChart(button.data.string_id);
  if (!chart_node) return;
  ShowChart(chart_node);
  CFanCurveChart* chart = CurrentChart();
  if (!chart) return;
  XiFanDimEditing(false);
  ShowFanOff(*chart);
  XiFanUpdateFanOffControls(chart->GetProfile().fan_off_offered, chart->GetCurveMode());
  ShowTypeSwitchFor(*chart);
  XiFanSetUndoApplyDisabled(true);
  XiFanFocusKind(chart->GetCurveMode());
}

}  // namespace xifan
