// How the XiFan page's controls show the chosen fan and its profile: what is shown, usable, marked
// as chosen or dimmed while a fan button has the focus.
#pragma once

#include "gui/setup/board/xifan_page.h"
#include "gui/setup/tree/item_tree.h"
#include "platform/vendor/fan_profile.h"

class CFanCurveChart;

namespace xifan {

// A control that is off looks gray and lets the pointer pass.
void SetUsable(GuiItemNode* node, bool usable);
void MarkChosenButtons(const XiFanPage& page);
void XiFanFocusKind(const XiFanPage& page, FanProfileKind kind);
void XiFanSetUndoApplyDisabled(bool off);
void XiFanUpdateFanOffControls(bool offered, FanProfileKind kind);
void XiFanShowChartFrame(bool normal);
GuiItemNode* XiFanFindChart(StringId name);
void ShowChart(XiFanPage& page, GuiItemNode* chart);
void ShowTypeSwitchFor(XiFanPage& page, const CFanCurveChart& chart);
void ShowFanOff(XiFanPage& page, CFanCurveChart& chart);
void XiFanDimEditing(const XiFanPage& page, bool on);

}  // namespace xifan
