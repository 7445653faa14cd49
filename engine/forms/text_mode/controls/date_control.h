#pragma once

#include "engine/forms/text_mode/controls/date_time_control.h"

// "[Thursday 01/31/2026]"
class DateControl : public DateTimeControl {
 public:
  DateControl() : DateTimeControl(RewritableControlMethods.DateControlMethods) {}

  static EFI_STATUS DateControlHandleActionGui(ControlBase& control, ActionObject& action) {
    return static_cast<DateControl&>(control).OnActionInRow(action);
  }

 private:
  EFI_STATUS DrawItem(uint8_t attribute) override;

  unsigned GetField(const EFI_TIME& date, size_t field) const override;
  void SetField(EFI_TIME& date, size_t field, unsigned number) const override;
  size_t DigitsOf(size_t field) const override;
  void StepField(EFI_TIME& date, bool up) override;
  void DateControlIncrement(EFI_TIME& date);
  void DateControlDecrement(EFI_TIME& date);
};
