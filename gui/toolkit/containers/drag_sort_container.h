#pragma once

#include "gui/toolkit/containers/drag_sort_layout.h"
#include "gui/toolkit/items/setup_item.h"

// Rows of items that the user reorders by dragging them sideways. The focus chain follows.
class CDragSortContainer : public CSetupItem {
 public:
  explicit CDragSortContainer(CView* parent);

  CView* GetChildHostView() override { return host_view_; }

  void ApplyLayoutProperties(LayoutProperties properties) override;
  void OnPointerUp(const PointerEvent& event) override;
  bool OnKey(ActionCode code) override;
  void OnCommand(GuiCommand command) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  CView* host_view_;
  CDragSortLayout* layout_;
};
