#include "gui/setup/pages/page_refresh.h"

#include "engine/forms/questions/callbacks.h"
#include "engine/forms/questions/special_controls.h"
#include "engine/forms/questions/values.h"
#include "gui/setup/pages/engine_pages.h"
#include "gui/setup/pointer_device.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/screens/advanced/advanced_pages.h"
#include "gui/setup/tree/item_controls.h"
#include "gui/setup/tree/item_values.h"
#include "gui/toolkit/front_end_calls.h"
#include "gui/toolkit/input/input_manager.h"

namespace {

bool IsOneOfValue(const GuiItemNode& node) {
  return node.item.kind == ItemKind::kValue && node.type == Widget::kDropDownList;
}

GuiItemNode* RowAbove(const GuiItemNode& row) {
  GuiItemNode* above = nullptr;
  for (const std::unique_ptr<GuiItemNode>& sibling : row.parent->children) {
    if (sibling.get() == &row) break;
    above = sibling.get();
  }
  return above;
}

// A periodic action is a hidden question through which a driver renews the text line above it.
bool RefreshAction(GuiItemNode& node) {
  const ControlRecord& control = *node.item.control;
  if (SuppressIfGetEqValue(control.condition, control.opcode) == kPeriodicActionKey) {
    if (control.Has(kControlCallback)) ActionControlInvokeCallback(control, control.question_id);
    GuiItemGroupRefresh(RowAbove(*node.parent), true);
  }
  node.Request(Pending::kValue);
  return true;
}

// A one-of without a period of its own shows a reading in its options, which its callback renews.
bool RefreshReading(GuiItemNode& node) {
  if (!CInputManager::Instance().IsPageRefreshAllowed() || GuiPointerIsBusy()) return false;
  const ControlRecord& control = *node.item.control;
  ControlInvokeCallback(control, control.question_id, EngineAction::kChanging);
  GuiItemGroupRefresh(node.parent, true);
  return true;
}

bool RefreshReadout(GuiItemNode& node) {
  CInputManager& input = CInputManager::Instance();
  if (!input.IsPageRefreshAllowed() || input.GetRowRefresh().GuiEditRefreshActive ||
      GuiPointerIsBusy())
    return false;
  if (!node.View() || !node.View()->IntersectsScreen()) return false;
  node.Request(Pending::kValue);
  return true;
}

bool RefreshStoredValue(GuiItemNode& node) {
  if (!CInputManager::Instance().IsPageRefreshAllowed() ||
      EFI_ERROR(ControlRefreshValue(*node.item.control)))
    return false;
  GuiItemGroupRefresh(node.parent, false);
  return true;
}

bool Tick(GuiItemNode& node) {
  GuiItem& item = node.item;
  if (item.refresh_countdown == 0) return false;
  if (--item.refresh_countdown != 0) return false;
  item.refresh_countdown = item.refresh_interval;

  if (item.kind == ItemKind::kInformation) return RefreshReadout(node);
  if (item.control->type == ControlType::kAction) return RefreshAction(node);
  if (item.control->RefreshPeriod() == 0) return RefreshReading(node);
  return RefreshStoredValue(node);
}

}  // namespace

void GuiRefreshCurrentItems() {
  if (CInputManager::Instance().TakePageRefreshRequest()) {
    GuiInvalidateAllScreens();
  } else {
    GuiPageRefreshItems(GuiScreens().GuiMainScreen);
  }
  GuiItemTreeApplyPending(GuiScreens().GuiMainScreen);
}

void GuiItemTreeInvalidateOneOfs(GuiItemNode* node) {
  if (!node) return;
  GuiItemTreeWalk(*node, [](GuiItemNode& each) {
    if (IsOneOfValue(each)) each.Request(Pending::kContents);
  });
}

void GuiItemMarkQuestionRow(GuiItemNode* node) {
  if (!node) return;
  GuiItemTreeWalk(*node, [](GuiItemNode& each) {
    if (each.type != Widget::kEditBox || !each.parent) return;
    each.Request(Pending::kContents);
    each.parent->Request(Pending::kValue);
  });
}

void GuiItemGroupRefresh(GuiItemNode* row, bool read_prompts) {
  if (!row || row->item.kind != ItemKind::kQuestionRow) return;
  const bool state_changed = GuiItemEvalCondition(row->item) != row->item.state;
  if (state_changed) row->Request(Pending::kCondition);

  for (const std::unique_ptr<GuiItemNode>& part : row->children) {
    GuiItem& item = part->item;
    if (state_changed) part->Request(Pending::kValue);
    const bool is_read =
        item.kind == ItemKind::kValue || (read_prompts && item.kind == ItemKind::kPrompt);
    if (is_read && GuiItemGetValue(item) != item.shown) part->Request(Pending::kValue);
  }
  // The same index may stand for another text now.
  GuiItemTreeInvalidateOneOfs(row);
}

void GuiPageRefreshItems(GuiItemNode* node) {
  if (!node || node->dormant) return;
  if (node->item.kind == ItemKind::kQuestionRow) return GuiItemGroupRefresh(node, true);
  for (const std::unique_ptr<GuiItemNode>& child : node->children) GuiPageRefreshItems(child.get());
}

bool GuiItemTreeTickRefresh(GuiItemNode* node) {
  bool changed = false;
  if (node) GuiItemTreeWalk(*node, [&](GuiItemNode& each) { changed |= Tick(each); });
  return changed;
}

GuiItemNode* GuiPageFindBodyNode(GuiItemNode* node) {
  if (!node || node->item.kind == ItemKind::kPageBody) return node;
  for (const std::unique_ptr<GuiItemNode>& child : node->children) {
    if (child->dormant) continue;
    if (GuiItemNode* body = GuiPageFindBodyNode(child.get())) return body;
  }
  return nullptr;
}
