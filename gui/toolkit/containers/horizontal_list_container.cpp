/*
 * Moves the focus along a scrolling row and brings the newly focused item into view. Left and
 * Right commands are turned into keys, so both ways meet in MoveFocus, which searches from the
 * active child and wraps round unless the properties forbid it. Other commands, apart from the
 * gain of focus, go to the ancestor.
 */
#include "gui/toolkit/containers/horizontal_list_container.h"

CHorizontalListContainer::CHorizontalListContainer(CView* parent)
    : CScrollingContainer(parent),
      layout_(GetListView()->CreateLayout<CLinearLayout>(Orientation::kHorizontal)) {
  SetClassId(&kClassId);
  GetListView()->SetAutoSize(true);
  GetListView()->SetAutoWidth(true);
}

void CHorizontalListContainer::ApplyLayoutProperties(LayoutProperties properties) {
  CSetupItem::ApplyLayoutProperties(properties);
  for (const LayoutProperty& property : properties) {
    if (property.Id() == Prop::kActivateOnMove) activate_on_move_ = property.AsBool();
    if (property.Id() == Prop::kNoWrap) {
      // The property forbids wrapping, so true selects stopping at the end.
      wrap_ = property.AsBool() ? SearchWrap::kStopAtEnd : SearchWrap::kWrapAround;
    }
  }
  layout_->SetStartOffset(ScaledAlongAxis(container_.start_offset));
  layout_->SetSpacing(ScaledAlongAxis(container_.spacing));
  GetListView()->ArrangeChildren();
}

bool CHorizontalListContainer::OnKey(ActionCode code) {
  switch (code) {
    case ActionCode::kLeft:
    case ActionCode::kUp:
      return MoveFocus(SearchOrder::kBackward);
    case ActionCode::kRight:
    case ActionCode::kDown:
      return MoveFocus(SearchOrder::kForward);
    case ActionCode::kHome:
      return FocusHome();
    case ActionCode::kEnd:
      return FocusEnd();
    default:
      return false;
  }
}

bool CHorizontalListContainer::MoveFocus(SearchOrder order) {
  CView* view = GetView();
  if (!view->GetActiveChild()) return false;
  CView* item = FindBeyondActiveChild(view, order, wrap_);
  if (RevealAndFocus(item)) {
    // The item is selected as soon as the focus reaches it, without a further key.
    if (activate_on_move_) item->OnKey(ActionCode::kSelect);
    return true;
  }
  // Without wrapping, going back from the first item hands Left to the ancestor, so that the focus
  // can leave the row there. The result is still false, as no item here took the focus.
  if (wrap_ == SearchWrap::kStopAtEnd && order == SearchOrder::kBackward) {
    view->SendCommandToAncestor(GuiCommand::kLeft);
  }
  return false;
}

void CHorizontalListContainer::OnCommand(GuiCommand command) {
  switch (command) {
    case GuiCommand::kLeft:
      OnKey(ActionCode::kLeft);
      return;
    case GuiCommand::kRight:
      OnKey(ActionCode::kRight);
      return;
    case GuiCommand::kFocusGained:
      AdoptFocusedChild();
      return GetView()->MarkActiveLeaf();
    default:
      return GetView()->SendCommandToAncestor(command);
  }
}
