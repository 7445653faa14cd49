#pragma once

#include "gui/toolkit/controls/responsive_item.h"

// A check box that reports its activation and is ticked by its owner. Its four pictures stand for:
// normal, not ticked; hover, ticked; focus, the focus mark; hover with focus, ticked under the
// pointer. Without pictures from its layout it uses the toolkit's own, which are 18 x 18.
class CCheckBox : public CResponsiveItem {
 public:
  explicit CCheckBox(CView* parent);

  // Enter or a click; the owner ticks the box or not.
  std::function<void()> on_activated;

  bool IsTicked() const { return ticked_; }
  void SetTicked(bool ticked);
  CView* GetChildHostView() override { return picture_view_; }

  void ApplyLayoutProperties(LayoutProperties properties) override;
  void Activate() override;
  void UpdateAppearance() override;

  void OnClick(const PointerEvent& event) override;
  bool OnKey(ActionCode code) override { return ActivateOnEnter(code); }
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 protected:
  bool HasTypedCallbacks() const override {
    return on_activated || CResponsiveItem::HasTypedCallbacks();
  }

 private:
  void ShowPicture(CView* view, Look picture) const;

  CView* picture_view_;
  CView* focus_mark_view_;
  bool ticked_ = false;
};
