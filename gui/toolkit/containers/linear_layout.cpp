#include "gui/toolkit/containers/linear_layout.h"

#include "gui/toolkit/views/view.h"

void CLinearLayout::Arrange(CView* view) {
  int32_t position = start_offset_;
  for (CView* child : view->GetChildren()) {
    if (!child->GetVisible() || child->GetFloating()) continue;
    if (orientation_ == Orientation::kVertical) {
      child->SetY(position);
      position += child->GetHeight() + spacing_;
    } else {
      child->SetX(position);
      position += child->GetWidth() + spacing_;
    }
  }
}
