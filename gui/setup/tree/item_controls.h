// Gives the nodes of a tree their controls and keeps those up to date.
#pragma once

#include <string_view>

#include "gui/setup/tree/item_tree.h"

// Whether every control that a pass goes by enters the focus chain again, as it does when the
// screen that it is on comes to the front.
enum class FocusRebuild : bool { kNo, kYes };

enum class UpdateMode { kBind = 1, kRefresh = 2 };

// The view of a new control of the node's class; null for a node that gets none.
CView* GuiItemCreateControl(const GuiItemNode& node, CView* parent);

// All of these take null for a screen that has not been built.
void GuiItemTreeCreateControls(GuiItemNode* node);
void GuiItemTreeUpdate(GuiItemNode* node, UpdateMode mode);
// Does the pending work of a subtree that has its control; nodes added since get theirs.
void GuiItemTreeApplyPending(GuiItemNode* node, FocusRebuild GuiFocusRebuild = FocusRebuild::kNo);
// The same for a subtree that may not have been shown yet.
void GuiItemTreeRealize(GuiItemNode* node, FocusRebuild GuiFocusRebuild = FocusRebuild::kNo);
void GuiItemTreeDetachControls(GuiItemNode* node);
void GuiItemTreeForgetControls(GuiItemNode* node);

// Asks for every value, option list and condition of the subtree to be read again.
void GuiItemTreeInvalidate(GuiItemNode* node);
// Invalidates, and applies that at once.
void GuiItemTreeRefresh(GuiItemNode* node);

// Has the owner of a node hear its control through the typed callbacks that `connect` binds, in
// place of those of `GuiItemActionHandler`. The node's control is of class `Control`, and is bound
// at once if it exists and again whenever it is made anew. The item lives as long as the control.
//
//   GuiItemConnect<COptionList>(*GuiItemFindById(root, kDriveList), [this](COptionList& list,
//   GuiItem&) {
//     list.on_activated = [this](size_t row) { OnDriveChosen(row); };
//   });
template <typename Control>
void GuiItemConnect(GuiItemNode& node, std::function<void(Control&, GuiItem&)> connect) {
  node.has_action = false;
  node.connect = [&item = node.item, connect = std::move(connect)](CSetupItem& control) {
    connect(static_cast<Control&>(control), item);
  };
  if (CSetupItem* control = node.GetControl()) node.connect(*control);
}

// Like `GuiItemConnect`, but the control keeps the callbacks that `GuiItemActionHandler` binds for
// its kind, and `connect` binds over them: a screen binds so what its root does on Esc, and leaves
// the root's ticks and other keys to the front end.
template <typename Control>
void GuiItemConnectOver(GuiItemNode& node, std::function<void(Control&, GuiItem&)> connect) {
  node.connect = [&item = node.item, connect = std::move(connect)](CSetupItem& control) {
    connect(static_cast<Control&>(control), item);
  };
  if (CSetupItem* control = node.GetControl()) node.connect(*control);
}

// One node each.
void GuiItemBindNode(GuiItemNode& node);
void GuiItemRefreshNode(GuiItemNode& node);
void GuiItemApplyValue(GuiItemNode& node);
void GuiItemApplyFocusable(GuiItemNode& node);
void GuiItemApplyCondition(GuiItemNode& node);

// These change a static node, at once if it has its control. The node may be null.
void GuiItemSetText(GuiItemNode* node, std::u16string_view text);
void GuiItemSetString(GuiItemNode* node, StringId string_id);
void GuiItemSetState(GuiItemNode* node, ItemState state);
