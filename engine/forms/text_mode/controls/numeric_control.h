#pragma once

#include "engine/forms/text_mode/controls/edit_control.h"
#include "engine/forms/text_mode/controls/numeric_range.h"

// A numeric question. Digits are typed over the value; '+' and '-' step it.
class NumericControl : public EditControl {
 public:
  NumericControl() : EditControl(RewritableControlMethods.NumericControlMethods) {}

  EFI_STATUS Initialize(const ControlRecord& record) override;
  uint16_t GetControlHeight(const FrameLayout& frame) override;

  // A HandleAction that leaves all input to the graphical setup.
  static EFI_STATUS NumericControlRefreshOnly(ControlBase& control, ActionObject& action);

 private:
  EFI_STATUS DrawItem(uint8_t attribute) override;
  EFI_STATUS OnAction(ActionObject& action) override;

  uint64_t CurrentValue() const;
  bool IsDigit(char16_t character) const;
  EFI_STATUS Step(ActionObject& action, bool up);
  void CommitText();
  void ReportNumber(uint64_t value);

  NumericRange range_;
};
