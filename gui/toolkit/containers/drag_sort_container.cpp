/*
 * Lets the user reorder items by dragging them and walk through them with the keys. The items live
 * in a host view inside the content view, and its CDragSortLayout exchanges their slots during a
 * drag. Releasing the pointer drops the item and then puts the focus chain into the layout's
 * order.
 */
#include "gui/toolkit/containers/drag_sort_container.h"

#include "gui/toolkit/containers/focus_search.h"
#include "gui/toolkit/items/navigation_keys.h"

CDragSortContainer::CDragSortContainer(CView* parent)
    : CSetupItem(parent),
      host_view_(CView::Create(GetContentView())),
      layout_(host_view_->CreateLayout<CDragSortLayout>()) {}

void CDragSortContainer::ApplyLayoutProperties(LayoutProperties properties) {
  CSetupItem::ApplyLayoutProperties(properties);
  ApplyMarginsAndSpacings(*layout_);
  host_view_->ArrangeChildren();
}

void CDragSortContainer::OnPointerUp(const PointerEvent&) {
  layout_->Drop(host_view_);
  ReorderFocusables(layout_->GetItems());
}

bool CDragSortContainer::OnKey(ActionCode code) {
  switch (code) {
    case ActionCode::kLeft:
    case ActionCode::kUp:
      return FocusIfFound(FindFocusable(FocusDirection::kPrevious));
    case ActionCode::kRight:
    case ActionCode::kDown:
      return FocusIfFound(FindFocusable(FocusDirection::kNext));
    case ActionCode::kHome:
      return FocusIfFound(FindFocusable(FocusDirection::kFirstEnabled));
    case ActionCode::kEnd:
      return FocusIfFound(FindFocusable(FocusDirection::kLastEnabled));
    default:
      return false;
  }
}

// Items turn these keys into commands, so that is how they arrive.
void CDragSortContainer::OnCommand(GuiCommand command) {
  // OnKey returns false when it finds no item to focus, so a command at the end of the chain still
  // goes on to CSetupItem.
  if (const auto key = KeyOfCommand(command); !key || !OnKey(*key)) CSetupItem::OnCommand(command);
}

void CDragSortContainer::OnWidthChanged() {
  CControl::OnWidthChanged();
  host_view_->SetWidth(GetContentView()->GetWidth());
}

void CDragSortContainer::OnHeightChanged() {
  CControl::OnHeightChanged();
  host_view_->SetHeight(GetContentView()->GetHeight());
}
