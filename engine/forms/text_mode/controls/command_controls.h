// The lines that are nothing but a prompt, and do something when they are selected.
#pragma once

#include "engine/forms/text_mode/controls/item_control.h"

extern const ControlMethods CommandItemControlMethods;
extern const ControlMethods ActionControlMethods;
extern const ControlMethods ResetButtonControlMethods;

class PromptControl : public ItemControl {
 public:
  uint16_t GetControlHeight(const FrameLayout& frame) override {
    return ControlGetPromptHeight(frame);
  }

 protected:
  using ItemControl::ItemControl;

  EFI_STATUS DrawItem(uint8_t attribute) override;
};

// One of the engine's own command lines. Enter runs its callback.
class CommandItemControl : public PromptControl {
 public:
  CommandItemControl() : PromptControl(CommandItemControlMethods) {}

 private:
  EFI_STATUS OnAction(ActionObject& action) override;
};

// A record for such a line, with strings of the engine's package.
ControlRecord CommandRecordFor(StringId prompt, StringId help);

// An action question, which has its driver do something.
class ActionControl : public PromptControl {
 public:
  ActionControl() : PromptControl(ActionControlMethods) {}

  EFI_STATUS Initialize(const ControlRecord& record) override;

 private:
  EFI_STATUS OnAction(ActionObject& action) override;
  EFI_STATUS OnTimer();

  uint8_t ticks_left_ = 0;  // Without a refresh period it runs all the way round.
};

// Gives the questions of its page the values of a default store.
class ResetButtonControl : public PromptControl {
 public:
  ResetButtonControl() : PromptControl(ResetButtonControlMethods) {}

 private:
  EFI_STATUS OnAction(ActionObject& action) override;
};
