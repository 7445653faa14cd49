#pragma once

#include <cstdint>

#include "gui/toolkit/containers/flow_layout.h"
#include "gui/toolkit/containers/focus_search.h"
#include "gui/toolkit/items/setup_item.h"

// A group of items that flow in rows, such as the prompt and the value of a question. It lights up
// while one of them has the focus or the pointer.
class CFlowContainer : public CSetupItem {
 public:
  explicit CFlowContainer(CView* parent);

  // True when the focus came onto one of the group's items, false when it left the group.
  std::function<void(bool)> on_group_focus_changed;

  CView* GetHighlightView() const { return back_view_; }
  CView* GetChildHostView() override { return flow_view_; }

  void ApplyLayoutProperties(LayoutProperties properties) override;
  bool OnKey(ActionCode) override { return false; }
  void OnCommand(GuiCommand command) override;
  void OnYChanged() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 protected:
  bool HasTypedCallbacks() const override {
    return on_group_focus_changed || CSetupItem::HasTypedCallbacks();
  }

 private:
  void NotifyGroupFocusChanged(bool focused);
  void CycleFocus(SearchOrder order);
  void ShowHighlight();
  void RemoveHighlight();

  CView* back_view_;
  CView* flow_view_;
  CFlowLayout* layout_;
  FlowMode mode_ = FlowMode::kRow;
  int32_t last_layout_height_ = CFlowLayout::kNotArranged;
  bool focus_within_ = false;
};
