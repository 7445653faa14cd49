// What the XiFan page is made of: the nodes that its handlers look for, its table, and the rows
// that it adds for each fan.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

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
  // The profile buttons, from left to right.
  kStandardButton,
  kSilentButton,
  kTurboButton,
  kFullSpeedButton,
  kManualButton,
};

// The profile button of each kind, in the order of `FanProfileKind`.
inline constexpr std::array<NodeId, 5> XiFanKindButtonIds = {
    kStandardButton, kSilentButton, kTurboButton, kManualButton, kFullSpeedButton};

constexpr NodeId KindButton(FanProfileKind kind) {
  return XiFanKindButtonIds[static_cast<size_t>(kind)];
}

// What a fan's button and chart carry: the fan's name, by which a button finds its chart, and the
// fan's id.
struct XiFanItemData {
  StringId name = 0;
  uint32_t fan_id = 0;
};
XiFanItemData XiFanItemDataOf(const GuiItem& item);

GuiItemNode* Find(NodeId id);

// Builds the page anew, with a button and a chart for every fan that was found.
void XiFanPageBuild(XiFanPage& page);
// The page's tree from its table, with its controls bound to the page.
void XiFanPageBuildTree(XiFanPage& page);

}  // namespace xifan
