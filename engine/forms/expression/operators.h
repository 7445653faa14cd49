// The operators that need nothing but their operands.
#pragma once

#include "engine/forms/expression/value_stack.h"

// Pops the operands of a constant, logical, arithmetic or string opcode and returns its result.
// Nothing for any other opcode. Errors are left in the stack's status.
std::optional<ExprStackEntry> ExprApplyOperator(const IfrOp& op, ExprValueStack& stack);

// Negative, zero or positive; nothing for values that cannot be compared.
std::optional<int> ExprCompareValues(const ExprStackEntry& left, const ExprStackEntry& right);
