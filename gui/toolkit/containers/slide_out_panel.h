#pragma once

#include <optional>

#include "gui/toolkit/containers/linear_layout.h"
#include "gui/toolkit/items/setup_item.h"

// A panel that slides in from the right when the pointer touches its top right corner, and out
// again when the pointer leaves it to the left.
class CSlideOutPanel : public CSetupItem {
 public:
  explicit CSlideOutPanel(CView* parent);

  bool IsShown() const { return shown_; }
  CView* GetChildHostView() override { return panel_view_; }

  void ApplyLayoutProperties(LayoutProperties properties) override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  bool OnKey(ActionCode code) override;
  void OnCommand(GuiCommand command) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void OnAnimationProgress(uint32_t id, double p) override;
  void OnAnimationEnd(uint32_t id) override;

 private:
  void Slide(bool in);

  CView* panel_view_;
  CLinearLayout* layout_;
  CEasedAnimation slide_;
  std::optional<int32_t> home_x_;  // Where the view was when it first slid in.
  bool shown_ = false;
};
