#include "gui/toolkit/containers/tree_node_layout.h"

#include <algorithm>

#include "gui/toolkit/views/view.h"

void CTreeNodeLayout::Arrange(CView* view) {
  int32_t y = top_;
  int32_t bottom = top_;
  for (CView* child : view->GetChildren()) {
    if (!child->GetVisible()) continue;
    child->SetPosition(left_ + kIndent, y);
    bottom = std::max(bottom, y + child->GetHeight());
    y += child->GetHeight() + row_spacing_;
  }
  const int32_t span = bottom - top_;
  extent_ = span == 0 ? 0 : span + 2 * top_;
}

void CTreeNodeLayout::RememberFocus(const CView* item) {
  const auto items = GetItems();
  const auto found = std::ranges::find(items, item);
  if (found != items.end()) focus_index_ = found - items.begin();
}
