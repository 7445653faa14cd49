// What the XiFan page's buttons, switch, box and charts do. What the page chooses is in force at
// once; the variable reaches storage when setup saves. The page binds each to its control.
#pragma once

#include "gui/setup/board/xifan_page.h"
#include "gui/setup/tree/item.h"
#include "platform/vendor/fan_profile.h"

namespace xifan {

void XiFanOptimizeAll(XiFanPage& page);
void XiFanKindChosen(XiFanPage& page, FanProfileKind kind);
// The switch has taken its new value, `XiFanSwitchOn`.
void XiFanTypeSwitchChanged(XiFanPage& page);
void XiFanFanOffToggled(XiFanPage& page);
void XiFanUndo(XiFanPage& page);
void XiFanApply(XiFanPage& page);
void XiFanExit();
// A fan's button: the focus on it dims the editing controls; activating it shows its chart.
void XiFanFanButtonFocus(XiFanPage& page, bool gained);
void XiFanFanButtonEvent(XiFanPage& page, const GuiItem& button);
void XiFanChartChanged(const XiFanPage& page);

}  // namespace xifan
