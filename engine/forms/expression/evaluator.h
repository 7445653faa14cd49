// Evaluates IFR expressions in place, on behalf of a control.
#pragma once

#include "engine/forms/expression/value_stack.h"

// The expression of a guard, a check or an EFI_IFR_VALUE_OP; for any other opcode the result is
// undefined. It ends at the first opcode that is no part of it, and must leave exactly one value.
[[nodiscard]] EFI_STATUS ExprEvaluate(const ControlRecord& context, const IfrOp& owner,
                                      ExprStackEntry* result);

// The expression of a question's READ, WRITE or VALUE opcode, which may also get, set and map
// values. Undefined when it fails or leaves nothing.
ExprStackEntry ExprEvalValueExpression(const ControlRecord& context, const IfrOp& owner);
