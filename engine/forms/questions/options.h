// The options of one-of, ordered-list and check-box questions.
#pragma once

#include <vector>

#include "engine/forms/records.h"

struct QuestionOption {
  uint16_t prompt = 0;
  uint64_t value = 0;
};

struct OptionList {
  EFI_HII_HANDLE strings = nullptr;  // The package list that holds the prompts.
  std::vector<QuestionOption> options;
  bool has_callback = false;
  uint16_t question_id = 0;  // Set together with has_callback.
};

// The options that are not suppressed just now. A check box has "Disabled" and "Enabled".
OptionList ControlGetOptionList(const ControlRecord& control);
std::vector<QuestionOption> OptionListCollect(const ControlRecord& control);

struct OptionValueSize {
  uint8_t type = EFI_IFR_TYPE_NUM_SIZE_8;
  size_t size = 1;
};

// Taken from the first option on offer. This is the entry size of an ordered list.
OptionValueSize ControlGetOptionValueSize(const ControlRecord& control);
// The same for one option opcode, which may be null.
OptionValueSize IfrGetOptionValueSize(const IfrOp* option);
