#include "gui/setup/tree/item_controls.h"

#include <algorithm>
#include <utility>

#include "engine/forms/records.h"
#include "gui/setup/actions/action_handler.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/tree/item_values.h"
#include "gui/toolkit/controls/check_box.h"
#include "gui/toolkit/input/input_manager.h"
#include "gui/toolkit/views/desktop.h"

namespace {

// Visits parents first and passes over dormant pages. `visit` may add and remove children.
template <typename Visit>
void WalkAwake(GuiItemNode* node, const Visit& visit) {
  if (!node || node->dormant) return;
  visit(*node);
  for (size_t i = 0; i < node->children.size(); ++i) WalkAwake(node->children[i].get(), visit);
}

CView* HostViewFor(const GuiItemNode& node) {
  if (!node.parent) return CDesktop::Instance().GetView();
  CSetupItem* container = node.parent->GetControl();
  return container ? container->GetChildHostView() : node.parent->View();
}

bool CreateMissingControl(GuiItemNode& node) {
  if (node.View()) return false;
  CView* host = HostViewFor(node);
  if (!host) return false;
  node.view = GuiItemCreateControl(node, host);
  if (node.live && node.View()) node.View()->SetLive(true);
  node.item.shown = {};
  node.pending = Pending::kContents;
  return node.View() != nullptr;
}

// The focus chain is that of the screen in front; the others enter it when they are shown.
void RegisterFocusable(GuiItemNode& node) {
  CSetupItem* control = node.GetControl();
  if (control && GuiIsCurrentScreen(&node.Root())) control->RegisterFocusable();
}

void ApplyPendingToNode(GuiItemNode& node, FocusRebuild GuiFocusRebuild) {
  if (node.pending == Pending::kRecreate) {
    CInputManager::Instance().ClearHover();
    GuiItemTreeDetachControls(&node);
  }
  if (CreateMissingControl(node)) GuiItemBindNode(node);

  switch (std::exchange(node.pending, Pending::kNone)) {
    case Pending::kNone:
      if (GuiFocusRebuild == FocusRebuild::kYes) RegisterFocusable(node);
      break;
    case Pending::kCondition:
      GuiItemApplyCondition(node);
      break;
    case Pending::kValue:
      GuiItemApplyValue(node);
      GuiItemApplyCondition(node);
      break;
    case Pending::kContents:
    case Pending::kRecreate:
      GuiItemRefreshNode(node);
      break;
  }
}

bool StaticItemIsFocusable(const GuiItemNode& node) {
  constexpr Widget kFocusable[] = {
      Widget::kButton,          Widget::kSwitch,    Widget::kOptionList, Widget::kEditBox,
      Widget::kDropDownList,    Widget::kActionRow, Widget::kClock,      Widget::kCheckBox,
      Widget::kActionIconEntry, Widget::kTreeNode};
  return node.item.kind != ItemKind::kPointerButton &&
         std::find(std::begin(kFocusable), std::end(kFocusable), node.type) != std::end(kFocusable);
}

bool LayoutAsksForFocus(const GuiItemNode& node) {
  return std::any_of(node.layout.begin(), node.layout.end(), [](const LayoutProperty& property) {
    return property.Id() == Prop::kFocusable && property.AsBool();
  });
}

// Links, passwords and actions are activated on their prompt, other questions on their value.
bool EngineItemIsFocusable(const GuiItemNode& node) {
  const ControlRecord* control = node.item.control;
  if (!control || control->Has(kControlReadOnly)) return false;
  switch (node.item.kind) {
    case ItemKind::kPrompt:
      return node.type == Widget::kButton;
    case ItemKind::kValue:
      return node.type == Widget::kDropDownList || node.type == Widget::kSwitch ||
             node.type == Widget::kEditBox || LayoutAsksForFocus(node);
    default:
      return false;
  }
}

bool ShowsSameOptions(const CSetupItem& control, const ItemOptionRecord& record) {
  const auto* shown = control.GetOptionData<ItemOptionList>();
  const auto* wanted = std::get_if<ItemOptionList>(&record);
  return shown && wanted &&
         std::equal(shown->options.begin(), shown->options.end(), wanted->options.begin(),
                    wanted->options.end(),
                    [](const ItemOption& a, const ItemOption& b) { return a.text == b.text; });
}

void ChangeAtOnce(GuiItemNode& node, Pending level) {
  node.Request(level);
  if (node.View()) ApplyPendingToNode(node, FocusRebuild::kNo);
}

}  // namespace

void GuiItemTreeCreateControls(GuiItemNode* node) { WalkAwake(node, CreateMissingControl); }

void GuiItemTreeUpdate(GuiItemNode* node, UpdateMode mode) {
  WalkAwake(node, mode == UpdateMode::kBind ? GuiItemBindNode : GuiItemRefreshNode);
}

void GuiItemTreeApplyPending(GuiItemNode* node, FocusRebuild GuiFocusRebuild) {
  if (node && node->View()) GuiItemTreeRealize(node, GuiFocusRebuild);
}

void GuiItemTreeRealize(GuiItemNode* node, FocusRebuild GuiFocusRebuild) {
  WalkAwake(node,
            [GuiFocusRebuild](GuiItemNode& each) { ApplyPendingToNode(each, GuiFocusRebuild); });
  // A sortable list numbers its entries by its value, which it can only do once they are there.
  WalkAwake(node, [](GuiItemNode& each) {
    if (each.type == Widget::kDragSortList && each.View() && !each.children.empty()) {
      GuiItemApplyValue(each);
    }
  });
}

void GuiItemTreeDetachControls(GuiItemNode* node) {
  if (node && node->View()) node->View()->RemoveFromParent();
  GuiItemTreeForgetControls(node);
}

void GuiItemTreeForgetControls(GuiItemNode* node) {
  if (node) GuiItemTreeWalk(*node, [](GuiItemNode& each) { each.view = nullptr; });
}

// A dormant page needs no mark, as it is invalidated when it is woken.
void GuiItemTreeInvalidate(GuiItemNode* node) {
  WalkAwake(node, [](GuiItemNode& each) {
    if (each.value_kind != ItemValueKind::kNone || each.type == Widget::kFlow) {
      each.Request(Pending::kContents);
    } else if (each.value_type != ItemValueType::kNone) {
      each.Request(Pending::kValue);
    } else if (each.item.control || each.type == Widget::kPicture) {
      // A picture shows itself anew with its state, in the language that is now shown.
      each.Request(Pending::kCondition);
    }
  });
}

void GuiItemTreeRefresh(GuiItemNode* node) {
  GuiItemTreeInvalidate(node);
  GuiItemTreeApplyPending(node);
}

void GuiItemBindNode(GuiItemNode& node) {
  CSetupItem* control = node.GetControl();
  if (!control) return;
  if (!node.layout.empty()) control->ApplyLayoutProperties(node.layout);
  const bool engine_text = node.item.source == ItemSource::kEngine && node.type == Widget::kText;
  if (node.has_action || engine_text) GuiItemActionHandler(node, *control);
  if (node.connect) node.connect(*control);
}

void GuiItemRefreshNode(GuiItemNode& node) {
  CSetupItem* control = node.GetControl();
  if (!control) return;
  if (node.value_kind != ItemValueKind::kNone) {
    ItemOptionRecord record = GuiItemBuildOptionData(node);
    control->SetValueKind(node.value_kind);
    // Laying out the rows of a list is the costliest part of a refresh.
    if (!ShowsSameOptions(*control, record)) control->SetOptionData(std::move(record));
  }
  GuiItemApplyValue(node);
  GuiItemApplyFocusable(node);
  GuiItemApplyCondition(node);
}

void GuiItemApplyValue(GuiItemNode& node) {
  CSetupItem* control = node.GetControl();
  if (!control || node.value_type == ItemValueType::kNone) return;
  ItemValue value = GuiItemGetValue(node.item);
  const bool only_shows = node.type == Widget::kText || node.type == Widget::kButton;
  if (only_shows && value == node.item.shown) return;

  node.item.shown = value;
  if (node.type == Widget::kCheckBox) node.GetControl<CCheckBox>()->SetTicked(value.AsBoolean());
  // A progress bar takes the size for its maximum, and 0 for 100.
  const size_t size = node.type == Widget::kProgressBar ? 0 : value.GetBytes().size();
  control->SetValueType(node.value_type);
  control->SetValue(std::move(value), size);
}

void GuiItemApplyFocusable(GuiItemNode& node) {
  if (CSetupItem* control = node.GetControl()) {
    control->SetFocusable(node.item.source == ItemSource::kStatic ? StaticItemIsFocusable(node)
                                                                  : EngineItemIsFocusable(node));
  }
}

void GuiItemApplyCondition(GuiItemNode& node) {
  CSetupItem* control = node.GetControl();
  if (!control) return;
  const bool in_question_row = node.parent && node.parent->item.kind == ItemKind::kQuestionRow;
  node.item.state = in_question_row ? node.parent->item.state : GuiItemEvalCondition(node.item);
  control->SetState(node.item.state);
  RegisterFocusable(node);
}

void GuiItemSetText(GuiItemNode* node, std::u16string_view text) {
  if (!node) return;
  node->item.data.text = text;
  ChangeAtOnce(*node, Pending::kValue);
}

void GuiItemSetString(GuiItemNode* node, StringId string_id) {
  if (!node) return;
  node->item.data.text.reset();
  node->item.data.string_id = string_id;
  ChangeAtOnce(*node, Pending::kValue);
}

void GuiItemSetState(GuiItemNode* node, ItemState state) {
  if (!node) return;
  node->item.state = state;
  ChangeAtOnce(*node, Pending::kCondition);
}
