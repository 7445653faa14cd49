#pragma once

#include "engine/forms/text_mode/controls/command_controls.h"

extern const ControlMethods SubmenuControlMethods;

// A link to another page, marked by a triangle in the frame's margin.
class SubmenuControl : public PromptControl {
 public:
  SubmenuControl() : PromptControl(SubmenuControlMethods) {}

 private:
  EFI_STATUS DrawItem(uint8_t attribute) override;
  EFI_STATUS OnAction(ActionObject& action) override;

  void Follow();
  void GoTo(PageId page);
};
