// Every screen, popup and page is a tree of nodes, each of which becomes one control.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "gui/setup/tree/item.h"
#include "gui/toolkit/items/item_options.h"
#include "gui/toolkit/items/layout_property.h"

// The class of a node's control.
enum class Widget : uint32_t {
  kNone = 0,
  kText = 1001,
  kButton = 1002,
  kSwitch = 1003,
  kOptionList = 1004,
  kPicture = 1005,
  kEditBox = 1006,
  kPlainView = 1007,  // No control, only a screen-sized view for the node's children.
  kDropDownList = 1008,
  kDialGauge = 1009,
  kDatePicker = 1010,
  kTimePicker = 1011,
  kProgressBar = 1012,
  kActionRow = 1013,
  kClock = 1015,
  kLineGraph = 1016,
  kLabeledPicture = 1017,
  kSeparator = 1018,
  kBusyIndicator = 1019,
  kTransitionImage = 1020,
  kCheckBox = 1021,
  kActionIconEntry = 1022,

  kPage = 2001,
  kVerticalList = 2002,
  kHorizontalList = 2003,
  kFlow = 2004,
  kSlideOutPanel = 2005,
  kDragSort = 2006,
  kDragSortList = 2007,
  kTreeNode = 2008,
  kFanCurveChart = 2009,
  kDialog = 2010,
  kSetupPage = 2011,
};

// The work that the next `GuiItemTreeApplyPending` does on a node. Each level includes those below.
enum class Pending : uint8_t {
  kNone = 0,
  kCondition = 1,
  kValue = 2,
  kContents = 4,  // Options and focusability too.
  kRecreate = 8,  // New controls for the whole subtree.
};

// Names a node within its tree; the nodes of one role share an id. 0 is for those that nobody needs
// to find.
using NodeId = uint32_t;

struct GuiItemNode {
  GuiItemNode(Widget widget, NodeId id) : type(widget), id(id) { item.node = this; }
  GuiItemNode(const GuiItemNode&) = delete;
  GuiItemNode& operator=(const GuiItemNode&) = delete;

  void Request(Pending level) { pending = level > pending ? level : pending; }
  GuiItemNode& Root();

  // Null until `GuiItemTreeCreateControls`.
  CView* View() const { return view; }
  template <typename Control = CSetupItem>
  Control* GetControl() const {
    return view ? static_cast<Control*>(view->GetComponent()) : nullptr;
  }

  GuiItem item;
  Widget type;
  NodeId id;
  ItemValueType value_type = ItemValueType::kNone;
  ItemValueKind value_kind = ItemValueKind::kNone;
  LayoutPropertyList layout;  // Scaled to the screen.
  Pending pending = Pending::kContents;
  bool has_action = false;  // `GuiItemActionHandler` binds the control's callbacks.
  // Binds the typed callbacks of each control that is made for the node; see `GuiItemConnect`.
  std::function<void(CSetupItem&)> connect;
  // A root that covers the whole screen: nothing under it need be drawn.
  bool opaque = false;
  // A reading that changes while the screen stands: its control's view is live (`CView::SetLive`).
  bool live = false;
  // A page that is not on show. It gets no controls and keeps its pending work until it is woken.
  bool dormant = false;
  WeakView view;

  GuiItemNode* parent = nullptr;
  std::vector<std::unique_ptr<GuiItemNode>> children;
};

GuiItemNode& GuiItemAppendChild(GuiItemNode& parent, std::unique_ptr<GuiItemNode> child);
// The nodes that these free go to the `Reaper` (gui/toolkit/runtime/reaper.h) with the views that
// showed them, so a handler may free the tree that it was called from and use it until it returns.

// Takes a child, with its controls, off the screen and frees it. Other nodes are left alone.
void GuiItemRemoveChild(GuiItemNode& parent, GuiItemNode& child);
void GuiItemRemoveChildren(GuiItemNode& parent);

// The first such node below `start`, parents before their children; null when there is none.
GuiItemNode* GuiItemFindById(GuiItemNode* start, NodeId id);
// The item's node, if that is `start` or lies below it.
GuiItemNode* GuiItemFindByItem(const GuiItem* item, GuiItemNode* start);
// The node that `view` shows, if that is `start` or lies below it.
GuiItemNode* GuiItemFindByView(GuiItemNode* start, const CView* view);

// Calls `visit` for `start` and every node below it, parents first.
template <typename Visit>
void GuiItemTreeWalk(GuiItemNode& start, Visit&& visit) {
  visit(start);
  for (size_t i = 0; i < start.children.size(); ++i) GuiItemTreeWalk(*start.children[i], visit);
}

// A screen or popup built for the setup that runs, and the variable that names it.
struct InstalledScreen {
  GuiItemNode** name;
  std::unique_ptr<GuiItemNode> tree;
};

// Makes `tree` the screen that the global `root` names, freeing the one that it named before.
// Setup must be running; the screen belongs to it.
void GuiItemTreeInstall(GuiItemNode*& root, std::unique_ptr<GuiItemNode> tree);
// Takes a screen off the desktop, frees it and clears `root`, which may be null already.
void GuiItemTreeFree(GuiItemNode*& root);
// Frees every installed screen, so that setup can be entered afresh.
void GuiItemTreeFreeAll();
std::vector<GuiItemNode*> GuiInstalledScreens();
