#pragma once

#include "gui/toolkit/items/setup_item.h"

// A bar that fills its value's share of the width.
class CProgressBar : public CSetupItem {
 public:
  explicit CProgressBar(CView* parent);

  CView* GetBarView() const { return bar_; }
  CView* GetChildHostView() override { return GetView(); }

  void ApplyLayoutProperties(LayoutProperties properties) override;
  // With a maximum of 0 the value is a percentage.
  void SetValue(ItemValue value, size_t maximum = 0) override;
  void SetState(ItemState state) override;

  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  CView* bar_;
};
