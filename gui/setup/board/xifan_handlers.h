// What the XiFan page's buttons, switch, box and charts do. What the page chooses is in force at
// once; the variable reaches storage when setup saves.
#pragma once

#include "gui/setup/tree/item.h"

namespace xifan {

void XiFanOptimizeAll();
void XiFanKindChosen(GuiItem& button);
void XiFanTypeSwitchChanged();
void XiFanFanOffToggled();
void XiFanUndo();
void XiFanApply();
void XiFanExit();
void XiFanFanButtonEvent(GuiItem& button, const ItemAction& action);
void XiFanChartChanged();

}  // namespace xifan
