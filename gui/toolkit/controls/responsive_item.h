#pragma once

#include "gui/toolkit/items/setup_item.h"

// An item whose appearance follows its state, the focus and the pointer.
class CResponsiveItem : public CSetupItem {
 public:
  using CSetupItem::CSetupItem;

  // True when the pointer came onto the item, false when it left it.
  std::function<void(bool)> on_hover_changed;

  void SetState(ItemState state) override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  void OnFocusGained() override;
  void OnFocusLost() override;

 protected:
  bool TakesPointerEnter() const { return IsInteractive() && !hovered_; }
  // An item that was disabled under the pointer still has its hover to give up.
  bool TakesPointerLeave() const { return IsInteractive() || hovered_; }

  // The current look, or the disabled one for an item that is only shown so.
  Look GetShownLook() const { return IsShownDisabled() ? Look::kDisabled : GetCurrentLook(); }
  // Gives the view the background of `look`. Only the normal look can take a background away.
  void ShowBackground(Look look);
  // Repaints only when one of the two changes.
  void SetFillAndFrame(uint32_t fill_color, uint32_t frame_color);

  // `OnKey` of an item that Enter activates.
  bool ActivateOnEnter(ActionCode code);
  bool HasTypedCallbacks() const override {
    return on_hover_changed || CSetupItem::HasTypedCallbacks();
  }

  // Tells the owner of the pointer's coming and going, if `ReportsEvents`.
  void ReportPointerEntered();
  void ReportPointerLeft();
};
