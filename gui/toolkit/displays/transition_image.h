#pragma once

#include <cstdint>

#include "gui/toolkit/controls/responsive_item.h"

// A picture that changes to another with a short animation.
class CTransitionImage : public CResponsiveItem {
 public:
  enum class Effect {
    kSlide,  // The new picture comes in from the right while the old one fades.
    kWipe,   // The new picture grows from the left edge.
  };

  explicit CTransitionImage(CView* parent);

  // A click on the picture.
  std::function<void()> on_activated;

  // Counts from the next transition on.
  void SetEffect(Effect effect) { effect_ = effect; }

  // Shows an image of the item's package at once.
  void SetImageIndex(uint16_t image_id);
  // Plays the change from the image before the last SetImageIndex. One that is running ends first.
  void StartTransition();
  bool IsInTransition() const { return animation_.IsRunning(); }

  CView* GetFrontView() const { return front_view_; }
  CView* GetBackView() const { return back_view_; }

  void ApplyLayoutProperties(LayoutProperties properties) override;
  CView* GetChildHostView() override { return GetView(); }
  void UpdateAppearance() override;

  void OnClick(const PointerEvent& event) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void OnAnimationProgress(uint32_t id, double p) override;
  void OnAnimationEnd(uint32_t id) override;

 protected:
  bool HasTypedCallbacks() const override {
    return on_activated || CResponsiveItem::HasTypedCallbacks();
  }

 private:
  CView* front_view_;  // The current picture.
  CView* back_view_;   // The previous one, which lies on top while it fades.
  CEasedAnimation animation_;
  Effect effect_ = Effect::kSlide;
  Effect running_effect_ = Effect::kSlide;
};
