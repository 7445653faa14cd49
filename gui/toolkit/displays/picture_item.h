#pragma once

#include "gui/toolkit/controls/responsive_item.h"

// A picture, with a second one on top of it while the pointer is over the item.
class CPictureItem : public CResponsiveItem {
 public:
  explicit CPictureItem(CView* parent);

  CView* GetPictureView() const { return picture_view_; }

  void ApplyLayoutProperties(LayoutProperties properties) override;
  CView* GetChildHostView() override { return picture_view_; }
  void UpdateAppearance() override;

  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  CView* picture_view_;
  CView* hover_view_;
};
