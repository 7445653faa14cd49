#pragma once

#include "gui/toolkit/controls/responsive_item.h"
#include "gui/toolkit/input/timer_service.h"
#include "gui/toolkit/text/label.h"

class CButton;

// The time of day in large figures beside the date and the weekday, with a small button. A click on
// either, or Enter, is reported as an activation.
class CClock : public CResponsiveItem {
 public:
  explicit CClock(CView* parent);

  // A click on the clock or its button, or Enter.
  std::function<void()> on_activated;

  const CLabel& GetTimeLabel() const { return *time_label_; }
  const CLabel& GetDateLabel() const { return *date_label_; }
  const CLabel& GetWeekdayLabel() const { return *weekday_label_; }

  // Reads the real-time clock. When that fails the texts stay as they are.
  void OnTick();

  void ApplyLayoutProperties(LayoutProperties properties) override;
  void SetState(ItemState state) override;
  CView* GetChildHostView() override { return date_label_->GetView(); }
  void Activate() override;
  void UpdateAppearance() override;

  bool OnKey(ActionCode code) override { return ActivateOnEnter(code); }
  void OnClick(const PointerEvent&) override { Activate(); }
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;

 protected:
  bool HasTypedCallbacks() const override {
    return on_activated || CResponsiveItem::HasTypedCallbacks();
  }

 private:
  void PlaceLabels();

  CLabel* time_label_;
  CLabel* date_label_;
  CLabel* weekday_label_;
  CButton* button_;
  ScopedTimer timer_;
};
