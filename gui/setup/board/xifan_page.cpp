// The XiFan Control page: the three fans, a chart of the chosen fan's curve, its profile kinds and,
// in Manual, three points that the user drags. Each opening builds the page anew from the fans'
// settings.

#include "gui/setup/board/xifan_page.h"

#include <memory>
#include <utility>

#include "engine/front_end.h"
#include "gui/setup/board/fan_profiles.h"
#include "gui/setup/board/xifan_charts.h"
#include "gui/setup/board/xifan_controls.h"
#include "gui/setup/board/xifan_page_table.h"
#include "gui/setup/hot_keys.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/screens/advanced/advanced_mode.h"
#include "gui/setup/screens/zo_mode.h"
#include "gui/setup/setup_session.h"
#include "gui/setup/tool_tips.h"
#include "gui/setup/tree/item_controls.h"
#include "gui/toolkit/displays/fan_curve_chart.h"
#include "gui/toolkit/input/input_manager.h"
#include "gui/toolkit/runtime/reaper.h"
#include "strings/xifan.h"

namespace xifan {
namespace {

void XiFanPageShow() {
  if (GuiSession().XiFanPageRoot) {
    CInputManager::Instance().ClearFocusables();
    CInputManager::Instance().ClearHover();
    GuiItemTreeDetachControls(GuiSession().XiFanPageRoot);
    GuiItemTreeFree(GuiSession().XiFanPageRoot);
  }
  // The freed charts' layouts point into the old page: it goes when they do.
  Reaper::Retire(GuiSession().xifan_page.Take());
  XiFanPage& page = GuiSession().xifan_page.emplace();
  FanLoadSettings();
  XiFanPageBuild(page);
  GuiItemTreeShow(GuiSession().XiFanPageRoot);

  GuiItemNode* area = Find(kChartArea);
  if (!area || area->children.empty()) return;
  ShowChart(page, area->children.front().get());
  ResetCharts(page);
  XiFanShowChartFrame(true);
  CFanCurveChart* chart = CurrentChart(page);
  if (!chart) return;
  ShowTypeSwitchFor(page, *chart);
  ShowFanOff(page, *chart);
  XiFanUpdateFanOffControls(chart->GetProfile().fan_off_offered, chart->GetCurveMode());
  XiFanSetUndoApplyDisabled(true);
  XiFanFocusKind(page, chart->GetCurveMode());
}

}  // namespace
}  // namespace xifan

void XiFanPageHover(GuiItem& button, bool entered) {
  GuiHoverToolTip(button, entered, Str::kXiFanToolTip);
}

void XiFanPageOpen(GuiItem& button) {
  if (button.node) GuiScreens().GuiMainScreenItem = &button;
  xifan::XiFanPageShow();
}

void HotKeyFanControl() {
  if (GuiIsCurrentScreen(GuiAdvanced().AdvancedRoot) || GuiIsCurrentScreen(ZoModeRoot())) {
    GuiItem none;
    XiFanPageOpen(none);
  }
}
