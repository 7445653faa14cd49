// The XiFan Control page, on which the fans' curves are edited.
#pragma once

#include <array>

#include "gui/setup/tree/item_tree.h"
#include "platform/vendor/fan_profile.h"
#include "platform/vendor/fan_variables.h"

namespace xifan {

// The page from one opening to the next: what its switch and box show, the chart on show and the
// profiles that the charts were given. Its tree is `XiFanPageRoot`, which the screen stack knows
// too.
struct XiFanPage {
  // The values of the type switch and the fan-off box.
  bool XiFanSwitchOn = true;  // PWM.
  bool XiFanFanOff = false;
  // The chart of the chosen fan; null until the page is shown.
  GuiItemNode* XiFanCurrentChart = nullptr;
  // The charts' profiles, in pixels, in the order of `FanTable`.
  std::array<FanProfile, kXiFanCount> XiFanChartProfiles = {};
};

}  // namespace xifan

// The handler of the buttons that open the page, and what the pointer over them shows.
void XiFanPageOpen(GuiItem& button);
void XiFanPageHover(GuiItem& button, bool entered);
