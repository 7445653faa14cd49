// How input, commands and the focus travel through the views to their components.
#include "gui/toolkit/views/view.h"

CView* CView::HitTest(int32_t screen_x, int32_t screen_y, bool pointer_only) {
  if (!visible_) return nullptr;
  const bool inside = ContainsPoint(screen_x, screen_y);
  if (inside || !clip_children_) {
    for (CView* child = last_child_; child; child = child->previous_sibling_) {
      CView* hit = child->HitTest(screen_x, screen_y, pointer_only);
      if (hit && (hit->accepts_pointer_ || !pointer_only)) return hit;
    }
  }
  return inside ? this : nullptr;
}

bool CView::OnKey(ActionCode code) {
  CComponent* component = GetLiveComponent();
  return component && component->OnKey(code);
}

void CView::SendOrPassUp(void (CComponent::*handler)(const PointerEvent&),
                         const PointerEvent& event) {
  const CView* receiver = component_ ? this : GetComponentAncestor();
  if (receiver && !receiver->destroyed_) (receiver->component_->*handler)(event);
}

void CView::OnPointerDown(const PointerEvent& event) {
  SendOrPassUp(&CComponent::OnPointerDown, event);
}

void CView::OnPointerUp(const PointerEvent& event) {
  SendOrPassUp(&CComponent::OnPointerUp, event);
}

void CView::OnPointerUpOutside(const PointerEvent& event) {
  SendOrPassUp(&CComponent::OnPointerUpOutside, event);
}

void CView::OnPointerEnter(const PointerEvent& event) {
  SendOrPassUp(&CComponent::OnPointerEnter, event);
}

void CView::OnPointerLeave(const PointerEvent& event) {
  SendOrPassUp(&CComponent::OnPointerLeave, event);
}

void CView::OnClick(const PointerEvent& event) {
  if (CComponent* component = GetLiveComponent()) component->OnClick(event);
}

void CView::OnTertiaryDown(const PointerEvent& event) {
  if (CComponent* component = GetLiveComponent()) component->OnTertiaryDown(event);
}

void CView::OnPointerDrag(const PointerEvent& event) {
  if (CComponent* component = GetLiveComponent()) component->OnPointerDrag(event);
}

void CView::OnTimer(uint32_t timer_id) {
  if (CComponent* component = GetLiveComponent()) component->OnTimer(timer_id);
}

void CView::SendCommand(GuiCommand command) {
  if (CComponent* component = GetLiveComponent()) component->OnCommand(command);
}

void CView::SendCommandToAncestor(GuiCommand command) {
  if (CView* ancestor = GetComponentAncestor()) ancestor->SendCommand(command);
}

void CView::BroadcastCommand(GuiCommand command) {
  SendCommand(command);
  // The receivers may remove or reorder views.
  std::vector<CView*> children;
  for (CView* child : GetChildren()) children.push_back(child);
  for (CView* child : children) child->BroadcastCommand(command);
}

uint64_t CView::CustomQueryA(uint64_t a, uint64_t b, uint64_t c) {
  CComponent* component = GetLiveComponent();
  return component ? component->CustomQueryA(a, b, c) : 0;
}

void CView::CustomNotifyA(uint64_t a, uint64_t b, uint64_t c) {
  if (CComponent* component = GetLiveComponent()) component->CustomNotifyA(a, b, c);
}

uint64_t CView::CustomQueryB(uint64_t a, uint64_t b, uint64_t c) {
  CComponent* component = GetLiveComponent();
  return component ? component->CustomQueryB(a, b, c) : 0;
}

void CView::CustomNotifyB(uint64_t a, uint64_t b, uint64_t c) {
  if (CComponent* component = GetLiveComponent()) component->CustomNotifyB(a, b, c);
}

void CView::FocusGained() {
  if (CComponent* component = GetLiveComponent()) component->OnFocusGained();
}

void CView::FocusLost() {
  if (CComponent* component = GetLiveComponent()) component->OnFocusLost();
}

CView* CView::FindFocusable(CView* start, CView* CView::* sibling, CView* CView::* child) {
  for (CView* view = start; view; view = view->*sibling) {
    if (!view->visible_) continue;
    if (view->component_ && view->focusable_ && view->enabled_) return view;
    if (CView* found = FindFocusable(view->active_child_, sibling, child)) return found;
    if (CView* found = FindFocusable(view->*child, sibling, child)) return found;
  }
  return nullptr;
}

CView* CView::FindNextFocusable(CView* start) {
  return FindFocusable(start, &CView::next_sibling_, &CView::first_child_);
}

CView* CView::FindPrevFocusable(CView* start) {
  return FindFocusable(start, &CView::previous_sibling_, &CView::last_child_);
}

void CView::MarkActiveLeaf() {
  if (!tracks_active_leaf_) return;
  const auto set_mark = [](CView* leaf, bool marked) {
    if (!leaf) return;
    leaf->is_active_leaf_ = marked;
    if (leaf->component_) leaf->component_->OnActiveMarkChanged();
  };
  set_mark(marked_leaf_, false);

  CView* leaf = active_child_;
  while (leaf && leaf->active_child_) leaf = leaf->active_child_;
  marked_leaf_ = leaf;
  set_mark(leaf, true);
}
