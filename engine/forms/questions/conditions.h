// The conditions in front of a control, and the checks made before leaving a page or saving.
#pragma once

#include "engine/forms/records.h"

enum class ControlCondResult : uint8_t {
  kNone = 0,
  kSuppressed = 1,
  kGrayedOut = 3,
  kInconsistent = 4,
  kNoSubmit = 5,
};

// Also runs the control's read and write expressions. A condition that cannot be evaluated does
// not hold.
ControlCondResult ControlEvalCondition(const ControlRecord& control);

// The same for one option of `question`; `condition` is the outermost one around the option.
ControlCondResult OptionEvalCondition(const ControlRecord& question, const IfrOp* condition,
                                      const IfrOp* option);

// Both show the message of the first check that fails, and return whether they did.
bool PageCheckInconsistentIf(const PageRecord& page);
bool FormsCheckNoSubmitIf();
