// What every control of the text screen has.
#pragma once

#include "engine/forms/records.h"

class ControlBase {
 public:
  virtual ~ControlBase() = default;

  // EFI_UNSUPPORTED from a control that does not take the focus.
  virtual EFI_STATUS SetFocus(bool focus) = 0;

  ControlRecord record;
  bool popup_open = false;  // It is being edited, and takes every action until that ends.
};
