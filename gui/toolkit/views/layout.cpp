#include "gui/toolkit/views/layout.h"

#include <algorithm>

#include "gui/toolkit/views/view.h"

void CLayout::Release() {
  if (--references_ == 0) delete this;
}

void CLayout::OnChildAdded(CView* view, CView* child) {
  AppendItem(child);
  view->ArrangeChildren();
}

void CLayout::OnChildRemoved(CView* view, CView* child) {
  RemoveItem(child);
  view->ArrangeChildren();
}

void CLayout::SwapItems(CView* a, CView* b) {
  std::iter_swap(std::ranges::find(items_, a), std::ranges::find(items_, b));
}

void CLayout::ApplyItemOrder(CView* view) {
  if (items_.empty()) return;
  view->ReorderChildren(items_);
  view->ArrangeChildren();
}
