// What the XiFan page is made of: the nodes that its handlers look for, its table, and the rows
// that it adds for each fan.
#pragma once

#include "gui/setup/board/xifan_page.h"
#include "gui/setup/tree/item_tree.h"
#include "platform/vendor/fan_profile.h"

namespace xifan {

enum : NodeId {
  kChartFrame = 1,
  kChartFrameEditing,
  kFanColumn,
  kFanList,
  kSwitchPanel,
  kTypeSwitch,
  kChartArea,
  kFanOffBox,
  kFanOffLabel,
  kUndoButton,
  kApplyButton,
  kFanButton,
  kChart,
  kPoint,
  kLowerPanel,
  kProfileRow,
  kButtonRow,
  kOptimizeButton,
  kExitButton,
  kKindButtonFirst,  // One for each kind, in the order of `FanProfileKind`.
};

constexpr NodeId KindButton(FanProfileKind kind) {
  return kKindButtonFirst + static_cast<NodeId>(kind);
}

GuiItemNode* Find(NodeId id);

// Builds the page anew, with a button and a chart for every fan that was found.
void XiFanPageBuild(XiFanPage& page);

}  // namespace xifan
