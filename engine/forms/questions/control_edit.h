// Edits of a control, for the entries of dynamic lists: copy the template's ControlRecord, then
// edit the copy. Each edit gives the control IFR of its own, so no other control sees it.
// The variable offset, the link target and the handle are plain fields of the record.
#pragma once

#include <span>

#include "engine/forms/records.h"

// Moves the control onto a private copy of its opcode and the conditions around it, and returns
// the copy's bytes.
std::span<uint8_t> ControlCloneIfr(ControlRecord& control);

// These change both the record and the opcode.
void ControlSetPrompt(ControlRecord& control, uint16_t string_id);
void ControlSetHelp(ControlRecord& control, uint16_t string_id);

// Replaces the key of a special control; does nothing to an ordinary one.
void ControlSetSpecialValue(ControlRecord& control, uint16_t key);

struct NewOption {
  uint16_t prompt = 0;
  uint64_t value = 0;
  bool is_default = false;
};

// Replaces everything in the scope of a one-of question by these options.
void ControlSetOptions(ControlRecord& control, std::span<const NewOption> options);
