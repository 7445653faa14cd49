/*
 * Shows a highlight behind a group of flowing items and handles the commands that reach the group.
 * Focus and pointer commands switch the highlight, with focus_within_ deciding its colour and
 * whether it outlives the pointer; the flow mode decides which keys cycle the focus and which go
 * to the ancestor. With automatic height the size runs from the layout outwards: an arrangement
 * changes the content height, and the flow and highlight views follow it.
 */
#include "gui/toolkit/containers/flow_container.h"

#include <algorithm>

namespace {

// Keeps the highlights of neighbouring rows apart.
constexpr int32_t kHighlightInset = 3;

}  // namespace

CFlowContainer::CFlowContainer(CView* parent)
    : CSetupItem(parent),
      back_view_(CView::Create(GetContentView())),
      flow_view_(CView::Create(GetContentView())),
      layout_(flow_view_->CreateLayout<CFlowLayout>()) {
  GetContentView()->SetClipChildren(false);
  back_view_->SetY(kHighlightInset);
}

void CFlowContainer::ApplyLayoutProperties(LayoutProperties properties) {
  CSetupItem::ApplyLayoutProperties(properties);
  for (const LayoutProperty& property : properties) {
    if (property.Id() == Prop::kFlowMode) mode_ = property.As<FlowMode>();
  }
  ApplyMarginsAndSpacings(*layout_);
  layout_->SetMode(mode_);
  flow_view_->ArrangeChildren();

  // The test of the flow view's own flag lets the observer be added once, however often properties
  // are applied.
  if (GetView()->GetAutoHeight() && !flow_view_->GetAutoHeight()) {
    flow_view_->SetAutoHeight(true);
    flow_view_->Observe(kViewChangeLayout, [this] { OnHeightChanged(); });
  }
  OnHeightChanged();
}

void CFlowContainer::OnCommand(GuiCommand command) {
  CView* view = GetView();
  switch (command) {
    case GuiCommand::kRestoreItemOrder:
      return RestoreItemOrder();
    case GuiCommand::kIgnored:
      return;
    case GuiCommand::kLeft:
    case GuiCommand::kRight:
      if (mode_ == FlowMode::kRow) break;
      return CycleFocus(command == GuiCommand::kLeft ? SearchOrder::kBackward
                                                     : SearchOrder::kForward);
    case GuiCommand::kTab:
      if (mode_ != FlowMode::kCycleWithTab) break;
      return CycleFocus(SearchOrder::kForward);
    case GuiCommand::kFocusGained:
      AdoptFocusedChild();
      NotifyGroupFocusChanged(true);
      // Set before ShowHighlight, which chooses the colour by it.
      focus_within_ = true;
      return ShowHighlight();
    case GuiCommand::kFocusLost:
      view->SendCommandToAncestor(command);
      NotifyGroupFocusChanged(false);
      focus_within_ = false;
      return RemoveHighlight();
    case GuiCommand::kPointerEntered:
      return ShowHighlight();
    case GuiCommand::kPointerLeft:
      // The focus alone keeps the group lit after the pointer has gone.
      if (!focus_within_) RemoveHighlight();
      return;
    default:
      break;
  }
  view->SendCommandToAncestor(command);
}

void CFlowContainer::CycleFocus(SearchOrder order) {
  FocusIfFound(FindBeyondActiveChild(GetView(), order, SearchWrap::kWrapAround));
}

void CFlowContainer::ShowHighlight() {
  const ItemLook& focus = GetLook(Look::kFocus);
  if (focus.picture.ShowOn(GetView())) return;
  const uint32_t hover_color = GetLook(Look::kHover).background_color;
  // The hover colour serves while the pointer is here without the focus. A colour of 0 means none,
  // and the focus colour then stands in for it.
  const uint32_t color = !focus_within_ && hover_color != 0 ? hover_color : focus.background_color;
  if (color != 0) back_view_->SetBackgroundColor(color);
}

void CFlowContainer::RemoveHighlight() {
  if (GetLook(Look::kFocus).picture.Exists()) GetView()->SetShowImage(false);
  if (back_view_->GetBackgroundColor() != 0) back_view_->SetBackgroundColor(0);
}

void CFlowContainer::OnYChanged() { back_view_->SetY(GetContentView()->GetY() + kHighlightInset); }

void CFlowContainer::OnWidthChanged() {
  CControl::OnWidthChanged();
  flow_view_->SetWidth(GetContentView()->GetWidth());
  back_view_->SetWidth(GetContentView()->GetWidth());
}

void CFlowContainer::OnHeightChanged() {
  CView* content = GetContentView();
  if (!flow_view_->GetAutoHeight()) {
    CControl::OnHeightChanged();
  } else if (layout_->GetContentHeight() != last_layout_height_) {
    // Stored before the content is resized, so that a call coming back from that resize finds no
    // difference and returns. The initial kNotArranged equals the layout's own, so nothing is
    // resized before the first arrangement.
    last_layout_height_ = layout_->GetContentHeight();
    content->SetHeight(std::max(last_layout_height_, 0));
  } else {
    return;
  }
  flow_view_->SetHeight(content->GetHeight());
  // The inset comes off at the top and the bottom: content 40 high gets a highlight of 34, and
  // below 6 it is 0 rather than negative.
  back_view_->SetHeight(std::max(content->GetHeight() - 2 * kHighlightInset, 0));
}

void CFlowContainer::NotifyGroupFocusChanged(bool focused) {
  Notify(on_group_focus_changed, focused);
}
