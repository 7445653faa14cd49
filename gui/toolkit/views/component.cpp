#include "gui/toolkit/views/component.h"

#include "gui/toolkit/views/view.h"

void CComponent::Release() {
  if (--references_ == 0) delete this;
}

void CComponent::SetView(CView* view) {
  if (view || !view_) {
    view_ = view;
    return;
  }
  // When this is the last reference, the destructors may still use the view.
  if (references_ > 1) view_ = nullptr;
  Release();
}

CView* CComponent::CreateView(CView* parent) {
  CView* view = CView::Create(parent);
  view->SetComponent(this);
  if (parent) parent->ChildAdded(view);
  return view;
}

void CComponent::PassToParent(void (CView::*handler)(const PointerEvent&),
                              const PointerEvent& event) {
  if (CView* parent = view_ ? view_->GetParent() : nullptr) (parent->*handler)(event);
}

void CComponent::OnPointerDown(const PointerEvent& event) {
  PassToParent(&CView::OnPointerDown, event);
}

void CComponent::OnPointerUp(const PointerEvent& event) {
  PassToParent(&CView::OnPointerUp, event);
}

void CComponent::OnPointerUpOutside(const PointerEvent& event) {
  PassToParent(&CView::OnPointerUpOutside, event);
}

void CComponent::OnClick(const PointerEvent& event) { PassToParent(&CView::OnClick, event); }

void CComponent::OnTertiaryDown(const PointerEvent& event) {
  PassToParent(&CView::OnTertiaryDown, event);
}

void CComponent::OnPointerEnter(const PointerEvent& event) {
  PassToParent(&CView::OnPointerEnter, event);
}

void CComponent::OnPointerLeave(const PointerEvent& event) {
  PassToParent(&CView::OnPointerLeave, event);
}
