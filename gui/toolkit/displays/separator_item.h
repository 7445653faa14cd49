#pragma once

#include "gui/toolkit/items/setup_item.h"

// A line, two pixels thick, across the middle of the item in its text colour.
class CSeparatorItem : public CSetupItem {
 public:
  explicit CSeparatorItem(CView* parent);

  void ApplyLayoutProperties(LayoutProperties properties) override;
  CView* GetChildHostView() override { return line_; }
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  CView* line_;
};
