/*
 * Supplies the time-specific parts of the shared date and time control: reading, setting and
 * stepping a field, and drawing. The base calls them through virtual overrides, while a static
 * handler offers the in-row key handling to callers that hold only a ControlBase.
 */
#pragma once

#include "engine/forms/text_mode/controls/date_time_control.h"

// "[23:59:00]"
class TimeControl : public DateTimeControl {
 public:
  TimeControl() : DateTimeControl(RewritableControlMethods.TimeControlMethods) {}

  // The cast is unchecked, so `control` must really be a TimeControl.
  static EFI_STATUS TimeControlHandleActionGui(ControlBase& control, ActionObject& action) {
    return static_cast<TimeControl&>(control).OnActionInRow(action);
  }

 private:
  EFI_STATUS DrawItem(uint8_t attribute) override;

  unsigned GetField(const EFI_TIME& time, size_t field) const override;
  void SetField(EFI_TIME& time, size_t field, unsigned number) const override;
  void StepField(EFI_TIME& time, bool up) override;
  void TimeControlIncrement(EFI_TIME& time);
  void TimeControlDecrement(EFI_TIME& time);

  EFI_TIME shown_{};  // Stands still during an edit.
};
