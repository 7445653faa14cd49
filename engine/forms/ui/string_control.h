#pragma once

#include "engine/core/post/colour_scheme.h"
#include "engine/forms/ui/control_base.h"

extern const ControlMethods StringControlMethods;

// A string question: its prompt and its value, which is edited in a popup.
class StringControl : public ControlBase {
 public:
  StringControl() : ControlBase(StringControlMethods) {}

  EFI_STATUS Initialize(const ControlRecord& record) override;
  EFI_STATUS SetFocus(bool on) override { return ControlSetFocusChecked(on); }
  uint16_t GetControlHeight(const FrameLayout& frame) override;

 private:
  EFI_STATUS OnDraw() override;
  EFI_STATUS OnAction(ActionObject& action) override;

  std::u16string Value() const;
  EFI_STATUS Refresh();
  EFI_STATUS Edit();

  ColourScheme colours_{};
  size_t prompt_width_ = 0;
  RefreshCountdown refresh_;
};
