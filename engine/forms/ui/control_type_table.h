// Which class of control shows which kind of question, and where its changes go.
#pragma once

#include "engine/forms/ui/control_base.h"

struct ControlTypeRow {
  ControlType type;
  const ControlMethods* methods;
  void (*callback)(ControlBase& sender, ControlCallbackData& data) = nullptr;

  // A control of this row with its callback set, yet to be initialized. Null when memory is short.
  std::unique_ptr<ControlBase> Create() const;
};

// Null for a type that has no text-mode control.
const ControlTypeRow* ControlTypeFind(ControlType type);

// Carry a changed value, or a new password, into the variable cache.
void ControlValueCallback(ControlBase& sender, ControlCallbackData& data);
void PasswordValueCallback(ControlBase& sender, ControlCallbackData& data);
