// The properties of a question, read straight from its opcode. A null opcode, or one that lacks
// the property, gives 0.
#pragma once

#include <optional>
#include <string_view>

#include "engine/forms/records.h"

// The kind of control that an opcode makes, if it makes one. Every check box is a kCheckBox here.
std::optional<ControlType> IfrGetControlType(const IfrOp& op);

// Questions and reset buttons only: a subtitle has a title, a text line ControlRecord::prompt.
uint16_t IfrGetPromptId(const IfrOp* op);

// A text statement with this prompt stands for a rule between two groups of questions.
inline constexpr std::u16string_view kSeparatorPrompt = u":--:";
uint16_t IfrGetHelpId(const IfrOp* op);
// Of a form, a formset or a subtitle.
uint16_t IfrGetTitleId(const IfrOp* op);
// The second column of a text line.
uint16_t IfrGetTextTwoId(const IfrOp* op);

// The range of a numeric question; the length in characters of a string or password.
uint64_t IfrGetMinimum(const IfrOp* op);
uint64_t IfrGetMaximum(const IfrOp* op);
uint64_t IfrGetStep(const IfrOp* op);
// One of EFI_IFR_DISPLAY_*, for a numeric question.
uint8_t IfrGetDisplayFormat(const IfrOp* op);
// The default store that a reset button applies.
uint16_t IfrGetDefaultStoreId(const IfrOp* op);

// Bytes of storage; 0 for an ordered list, whose width depends on its options.
size_t IfrGetStorageWidth(const IfrOp* op);
// Bytes of storage of any question. An ordered list has an entry for each container, of the size of
// its first option.
size_t IfrGetDeclaredWidth(const IfrOp& op);
// Where the value lies in the control's variable. A name/value store holds one value, at 0.
inline size_t IfrGetVarOffset(const ControlRecord& control) { return control.var_offset; }

// IfrGetDeclaredWidth() of the control's opcode; 0 when it has none.
size_t ControlGetStorageWidth(const ControlRecord& control);
// The size that goes with the control's type; for an ordered list, its number of containers.
size_t ControlGetValueWidth(const ControlRecord& control);

// ControlType::kSwitch for a check box that carries the switch marker, else kCheckBox.
ControlType CheckboxGetControlType(const ControlRecord& control);

// Whether the question's variable holds the password in its encoded form.
bool PasswordControlIsEncoded(const ControlRecord& control);
