// Questions as the operands of expressions.
#pragma once

#include "engine/forms/expression/value_stack.h"

// The cached value of a question of the page's formset, as a 64-bit number; 0 for a question that
// does not exist. EFI_NOT_FOUND when the page is not live.
[[nodiscard]] EFI_STATUS ExprGetQuestionValue(uint16_t question_id, PageId page_id,
                                              ExprStackEntry* value);

// The value of "this": the context's own question or, while the expression of the check
// `active_check` is evaluated, the question that the check belongs to. A check sees a string
// question as its text, and fails with EFI_NOT_STARTED while that is empty.
[[nodiscard]] EFI_STATUS ExprGetThisValue(const ControlRecord& context, const IfrOp* active_check,
                                          ExprStackEntry* value);

// Caches a value for a question, unless it has that value already.
EFI_STATUS ExprSetQuestionValue(const ControlRecord& question, const ExprStackEntry& value);
