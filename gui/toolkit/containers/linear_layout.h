#pragma once

#include "gui/toolkit/views/layout.h"

// Stacks the visible children that do not float, from the start offset on, with the spacing
// between.
class CLinearLayout : public CLayout {
 public:
  explicit CLinearLayout(Orientation orientation = Orientation::kHorizontal) {
    SetOrientation(orientation);
  }

  void Arrange(CView* view) override;
};
