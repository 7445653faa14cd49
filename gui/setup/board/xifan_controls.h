// How the XiFan page's controls show the chosen fan and its profile: what is shown, usable, marked
// as chosen or dimmed while a fan button has the focus.
#pragma once

#include "gui/setup/tree/item_tree.h"
#include "platform/vendor/fan_profile.h"

class CFanCurveChart;

namespace xifan {

// The values of the type switch and the fan-off box.
inline bool XiFanSwitchOn = true;  // PWM.
inline bool XiFanFanOff = false;

// A control that is off looks gray and lets the pointer pass.
void SetUsable(GuiItemNode* node, bool usable);
void MarkChosenButtons();
void XiFanFocusKind(FanProfileKind kind);
void XiFanSetUndoApplyDisabled(bool off);
void XiFanUpdateFanOffControls(bool offered, FanProfileKind kind);
void XiFanShowChartFrame(bool normal);
GuiItemNode* XiFanFindChart(StringId name);
void ShowChart(GuiItemNode* chart);
void ShowTypeSwitchFor(const CFanCurveChart& chart);
void ShowFanOff(CFanCurveChart& chart);
void XiFanDimEditing(bool on);

}  // namespace xifan
