/*
 * Turns the user's actions on the page into changes of the chart on show, of the fan's profile and
 * of the controls around them. A handler that works on the shown chart does nothing while there is
 * none. Choosing a kind or moving the type switch goes on to XiFanApplyChart at once, while a
 * toggled fan-off box or a dragged point waits for Undo or Apply. The chart is changed before the
 * controls, which are set from its state.
 */
#include "gui/setup/board/xifan_handlers.h"

#include "gui/setup/board/fan_chart.h"
#include "gui/setup/board/fan_profiles.h"
#include "gui/setup/board/xifan_charts.h"
#include "gui/setup/board/xifan_controls.h"
#include "gui/setup/board/xifan_page.h"
#include "gui/setup/board/xifan_page_table.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/screens/zo_mode.h"
#include "gui/setup/setup_session.h"
#include "gui/setup/tree/item_controls.h"
#include "gui/toolkit/displays/fan_curve_chart.h"
#include "platform/uefi/services.h"
#include "platform/vendor/fan_controller.h"

namespace xifan {
namespace {

// The chart on show; null before the page was shown.
CFanCurveChart* ShownChart(const XiFanPage& page) { return CurrentChart(page); }

}  // namespace

void XiFanKindChosen(XiFanPage& page, FanProfileKind kind) {
  CFanCurveChart* chart = ShownChart(page);
  if (!chart) return;
  if (kind == FanProfileKind::kManual) {
    // The restore comes before FanCurrentProfiles is read. The curve is copied because
    // FanCurveToChart converts it in place, and the stored curve has to keep its own units.
    FanProfileRestore(chart->GetFanId(), chart->GetProfileSet());
    FanCurve manual = FanCurrentProfiles[FanIndexOf(chart->GetFanId())].manual;
    FanCurveToChart(manual);
    chart->SetPoints(manual);
  }
  chart->SetCurveMode(kind);
  MarkChosenButtons(page);
  ShowFanOff(page, *chart);
  XiFanUpdateFanOffControls(chart->GetProfile().fan_off_offered, kind);
  if (kind == FanProfileKind::kManual && chart->IsChanged()) {
    XiFanSetUndoApplyDisabled(!XiFanManualPointsChanged(page));
  } else {
    XiFanSetUndoApplyDisabled(true);
  }
  XiFanApplyChart(page);
}

void XiFanTypeSwitchChanged(XiFanPage& page) {
  CFanCurveChart* chart = ShownChart(page);
  if (!chart) return;
  const FanProfileSet set = page.XiFanSwitchOn ? FanProfileSet::kPwm : FanProfileSet::kDc;
  if (page.XiFanSwitchOn) chart->SetFanOff(false);
  FanProfileRestore(chart->GetFanId(), set);
  chart->SetProfileSet(set);
  const size_t fan = FanIndexOf(chart->GetFanId());
  // A reference into the page's array: the chart's node holds a pointer to this same element, so
  // the profile is replaced in place.
  FanProfile& profile = page.XiFanChartProfiles[fan];
  profile = PrepareChartProfile(chart->GetFanId());
  profile.set = set;
  chart->SetProfile(profile);
  chart->RestorePoints();
  chart->GetView()->MarkDirty();
  XiFanUpdateFanOffControls(profile.fan_off_offered, chart->GetCurveMode());
  ShowFanOff(page, *chart);
  XiFanApply(page);
}

void XiFanFanOffToggled(XiFanPage& page) {
  CFanCurveChart* chart = ShownChart(page);
  if (!chart) return;
  page.XiFanFanOff = !page.XiFanFanOff;
  chart->SetFanOff(page.XiFanFanOff);
  // Nothing is applied yet. Apply hands the toggle on; Undo restores the chart and reads the box's
  // value back from it.
  chart->SetChanged(true);
  XiFanSetUndoApplyDisabled(false);
}

void XiFanChartChanged(const XiFanPage& page) {
  XiFanSetUndoApplyDisabled(!XiFanManualPointsChanged(page));
}

void XiFanApply(XiFanPage& page) {
  CFanCurveChart* chart = ShownChart(page);
  if (!chart) return;
  // Only Manual has points that the user can have moved, so the other kinds leave the saved ones
  // alone.
  if (chart->GetCurveMode() == FanProfileKind::kManual) chart->SavePoints();
  XiFanApplyChart(page);
  XiFanFocusKind(page, chart->GetCurveMode());
  XiFanSetUndoApplyDisabled(true);
}

void XiFanUndo(XiFanPage& page) {
  CFanCurveChart* chart = ShownChart(page);
  if (!chart) return;
  chart->RestorePoints();
  page.XiFanFanOff = chart->GetFanOff();
  GuiItemTreeRefresh(Find(kFanOffBox));
  XiFanFocusKind(page, chart->GetCurveMode());
  XiFanSetUndoApplyDisabled(true);
}

void XiFanExit() {
  // GuiMainScreenItem is the button that opened the page. A page opened by the hot key has no such
  // button and leaves the item as it was.
  GuiItemTreeInvalidate(GuiScreens().GuiMainScreen);
  GuiItemTreeShow(GuiScreens().GuiMainScreen, GuiScreens().GuiMainScreenItem);
}

void XiFanOptimizeAll(XiFanPage& page) {
  // The request has no interface: installing it on a new handle is itself the signal to whoever
  // waits for its GUID. The settings are loaded again after it, before the graph and the charts
  // that show them.
  EFI_HANDLE handle = nullptr;
  LibBootServices->InstallMultipleProtocolInterfaces(&handle, &FanCalibrationRequestProtocol::kGuid,
                                                     nullptr, nullptr);
  FanLoadSettings();
  ZoModeFanGraphPrepare();
  ZoModeFanGraphUpdate();
  GuiItemTreeShow(GuiSession().XiFanPageRoot, GuiScreens().GuiCurrentScreenItem);
  ResetCharts(page);
  if (CFanCurveChart* chart = CurrentChart(page)) {
    ShowTypeSwitchFor(page, *chart);
    ShowFanOff(page, *chart);
    XiFanUpdateFanOffControls(chart->GetProfile().fan_off_offered, chart->GetCurveMode());
    XiFanFocusKind(page, chart->GetCurveMode());
  }
  XiFanSetUndoApplyDisabled(true);
}

void XiFanFanButtonFocus(XiFanPage& page, bool gained) {
  if (!gained) SetUsable(Find(kApplyButton), true);
  XiFanDimEditing(page, gained);
}

void XiFanFanButtonEvent(XiFanPage& page, const GuiItem& button) {
  GuiItemNode* chart_node = XiFanFindChart(XiFanItemDataOf(button).name);
  if (!chart_node) return;
  // ShowChart makes this chart the current one, so CurrentChart has to be read after it.
  ShowChart(page, chart_node);
  CFanCurveChart* chart = CurrentChart(page);
  if (!chart) return;
  // The focus on this button dimmed the editing controls; activating it brings them back although
  // the focus stays.
  XiFanDimEditing(page, false);
  ShowFanOff(page, *chart);
  XiFanUpdateFanOffControls(chart->GetProfile().fan_off_offered, chart->GetCurveMode());
  ShowTypeSwitchFor(page, *chart);
  XiFanSetUndoApplyDisabled(true);
  XiFanFocusKind(page, chart->GetCurveMode());
}

}  // namespace xifan
