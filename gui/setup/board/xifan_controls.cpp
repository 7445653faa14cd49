#include "gui/setup/board/xifan_controls.h"

#include <vector>

#include "gui/setup/board/xifan_charts.h"
#include "gui/setup/board/xifan_page_table.h"
#include "gui/setup/theme.h"
#include "gui/setup/tree/item_controls.h"
#include "gui/toolkit/displays/fan_curve_chart.h"
#include "gui/toolkit/input/input_manager.h"

namespace xifan {
namespace {

// The profile set that a chart's fan offers no choice of.
constexpr bool IsFixed(FanProfileSet set) { return set == FanProfileSet::kFixed; }

void SetShown(NodeId id, bool shown) {
  if (GuiItemNode* node = Find(id); node && node->View()) node->View()->SetVisible(shown);
}

// The chosen fan and the kind in force keep a cyan text when the focus is elsewhere.
void ShowChosen(GuiItemNode* node, bool chosen) {
  if (!node || !node->GetControl()) return;
  node->GetControl()->GetLook(Look::kNormal).text_color = chosen ? theme::kCyan : theme::kWhite;
  node->GetControl()->UpdateAppearance();
}

void XiFanShowTypeSwitch(bool on) {
  SetShown(kTypeSwitch, on);
  SetShown(kSwitchPanel, on);
}

void XiFanHideCharts() {
  if (GuiItemNode* area = Find(kChartArea)) {
    for (const auto& chart : area->children) {
      if (chart->View()) chart->View()->SetVisible(false);
    }
  }
}

}  // namespace

void SetUsable(GuiItemNode* node, bool usable) {
  if (!node) return;
  GuiItemSetState(node, usable ? ItemState::kNormal : ItemState::kDisabled);
  if (node->View()) node->View()->SetAcceptsPointer(usable);
}

void MarkChosenButtons(const XiFanPage& page) {
  const CFanCurveChart* chart = CurrentChart(page);
  if (!chart) return;
  for (const NodeId id : XiFanKindButtonIds) {
    ShowChosen(Find(id), id == KindButton(chart->GetCurveMode()));
  }
  if (GuiItemNode* list = Find(kFanList)) {
    for (const auto& button : list->children) {
      ShowChosen(button.get(), XiFanItemDataOf(button->item).fan_id == chart->GetFanId());
    }
  }
}

void XiFanFocusKind(const XiFanPage& page, FanProfileKind kind) {
  MarkChosenButtons(page);
  if (GuiItemNode* button = Find(KindButton(kind)); button && button->View()) {
    CInputManager::Instance().SetFocus(button->View());
  }
}

void XiFanSetUndoApplyDisabled(bool off) {
  SetUsable(Find(kUndoButton), !off);
  SetUsable(Find(kApplyButton), !off);
}

void XiFanUpdateFanOffControls(bool offered, FanProfileKind kind) {
  SetShown(kFanOffBox, offered);
  SetShown(kFanOffLabel, offered);
  if (!offered) return;
  const bool usable = kind == FanProfileKind::kManual;
  SetUsable(Find(kFanOffBox), usable);
  SetUsable(Find(kFanOffLabel), usable);
}

void XiFanShowChartFrame(bool normal) {
  SetShown(kChartFrame, normal);
  SetShown(kChartFrameEditing, !normal);
}

GuiItemNode* XiFanFindChart(StringId name) {
  GuiItemNode* area = Find(kChartArea);
  if (!area) return nullptr;
  for (const auto& chart : area->children) {
    if (chart->id == kChart && XiFanItemDataOf(chart->item).name == name) return chart.get();
  }
  return nullptr;
}

void ShowChart(XiFanPage& page, GuiItemNode* chart) {
  XiFanHideCharts();
  page.XiFanCurrentChart = chart;
  if (chart && chart->View()) {
    chart->View()->SetVisible(true);
    chart->View()->BringToFront();
  }
}

// The PWM side of the switch is the first stored profile.
void ShowTypeSwitchFor(XiFanPage& page, const CFanCurveChart& chart) {
  if (IsFixed(chart.GetProfileSet())) return XiFanShowTypeSwitch(false);
  XiFanShowTypeSwitch(true);
  page.XiFanSwitchOn = chart.GetProfileSet() == FanProfileSet::kPwm;
  GuiItemTreeRefresh(Find(kTypeSwitch));
}

void ShowFanOff(XiFanPage& page, CFanCurveChart& chart) {
  page.XiFanFanOff = chart.GetFanOff();
  GuiItemTreeRefresh(Find(kFanOffBox));
}

void XiFanDimEditing(const XiFanPage& page, bool on) {
  XiFanShowChartFrame(!on);
  CFanCurveChart* chart = CurrentChart(page);
  if (chart && chart->GetCurveMode() == FanProfileKind::kManual && page.XiFanCurrentChart) {
    const auto& points = page.XiFanCurrentChart->children;
    for (size_t i = 1; i + 1 < points.size(); ++i) SetUsable(points[i].get(), !on);
  }
  std::vector<NodeId> controls = {kTypeSwitch, kUndoButton, kApplyButton};
  controls.insert(controls.end(), XiFanKindButtonIds.begin(), XiFanKindButtonIds.end());
  if (chart && chart->GetProfile().fan_off_offered) controls.push_back(kFanOffBox);
  for (const NodeId id : controls) {
    GuiItemNode* node = Find(id);
    if (!node || !node->GetControl()) continue;
    node->GetControl()->SetShownDisabled(on);
    node->GetControl()->UpdateAppearance();
    if (node->View()) node->View()->SetAcceptsPointer(!on);
  }
  if (chart && chart->GetProfile().fan_off_offered) {
    GuiItemSetState(Find(kFanOffLabel), on ? ItemState::kDisabled : ItemState::kNormal);
  }
}

}  // namespace xifan
