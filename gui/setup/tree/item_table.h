// Static screens are tables with one row for each node:
//
//   enum : NodeId { kPanel = 1, kList };
//
//   constexpr GuiItemTableRow kExample[] = {
//       theme::PopupRoot(),
//       theme::Shade(),
//       theme::Band(229, 410),
//       {.key = kPanel, .type = Widget::kFlow, .box = {256, 239, 512, 340}},
//       {.parent = kPanel, .type = Widget::kText, .box = {.width = 512}, .style = theme::kTitle,
//        .text = Str::kExampleTitle},
//       {.key = kList, .parent = kPanel, .type = Widget::kOptionList, .box = {0, 0, 512, 300},
//        .style = theme::kOptionList, .kind = ItemKind::kPopupList, .bind = ExampleListFill,
//        .handler = ExampleChosen},
//       theme::DialogButton(638, 594, Str::kCancel, GuiShowCurrentScreen),
//   };
//
//   GuiScreenBuild(ExampleRoot, kExample);
//   GuiItemTreeShow(ExampleRoot);
#pragma once

#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

#include "gui/setup/tree/item_tree.h"
#include "gui/toolkit/items/item_style.h"

// A place in the parent, in pixels of a 1024 x 768 screen. A size of 0 is left to the control.
struct Box {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
};

// A button's icon, as it rests and as it lights up under the focus or the pointer.
struct Icon {
  uint16_t normal = 0;
  uint16_t active = 0;
};

// The types of a node's value and options follow from its widget and its binding.
struct GuiItemTableRow {
  NodeId key = 0;     // Becomes the node's id.
  NodeId parent = 0;  // The key of an earlier row; 0 for the first row, which is the root.
  Widget type = Widget::kNone;
  Box box = {};
  StyleRef style = {};  // One of theme.h, or a screen's own.
  uint16_t picture = 0;
  Icon icon = {};
  StringId text = 0;
  ItemKind kind = ItemKind::kPlain;
  ItemBinding bind = {};
  ItemHandler handler = {};
  ItemHandler cancelled = {};
  ItemStateHandler changed = nullptr;
  // What this row alone needs beyond its style, or where it differs from it.
  std::initializer_list<LayoutProperty> extra = {};
  bool opaque = false;  // See `GuiItemNode::opaque`.
  bool live = false;    // See `GuiItemNode::live`.
};
using GuiItemTable = std::span<const GuiItemTableRow>;

std::unique_ptr<GuiItemNode> GuiItemMakeNode(const GuiItemTableRow& row);
// Siblings keep the order of their rows. A row whose parent is missing is left out.
std::unique_ptr<GuiItemNode> GuiItemTreeBuild(GuiItemTable rows);

// Builds, or builds anew, the screen that the global `root` names.
GuiItemNode& GuiScreenBuild(GuiItemNode*& root, GuiItemTable rows);

// Add nodes at run time, such as the entries of a list. They get their controls from the next
// `GuiItemTreeApplyPending`.
GuiItemNode& GuiItemAppendRow(GuiItemNode& parent, const GuiItemTableRow& row);
GuiItemNode& GuiItemAppendTable(GuiItemNode& parent, GuiItemTable rows);

// The table without the rows of these keys, and so without all that hangs below them.
std::vector<GuiItemTableRow> GuiItemTableRemoveRows(GuiItemTable rows,
                                                    std::initializer_list<NodeId> keys);

// The look of the nodes of one role, for trees that are put together in code.
struct LayoutPropertyRow {
  NodeId node = 0;
  Box box = {};
  StyleRef style = {};
};

// Gives every node of the subtree whose id the table lists that layout, in place of its own.
void GuiItemTreeApplyLayout(GuiItemNode& node, std::span<const LayoutPropertyRow> table);

// Adds a property, scaled to the screen; one that the toolkit does not know is ignored. A control
// reads its node's list when it is bound.
void LayoutPropertyAppend(LayoutPropertyList& list, const LayoutProperty& property);
// Adds the style's properties after those that the list has, which they override.
void LayoutPropertyAppendStyle(LayoutPropertyList& list, StyleRef style);
inline void LayoutPropertyListFree(LayoutPropertyList& list) { list.clear(); }
