// The operators on strings, and the conversions. Each pops its operands and returns its result;
// errors are left in the stack's status.
#pragma once

#include "engine/forms/expression/value_stack.h"

enum class LetterCase { kLower, kUpper };

ExprStackEntry ExprToBoolean(ExprValueStack& stack);
ExprStackEntry ExprToUint(ExprValueStack& stack);
ExprStackEntry ExprToString(ExprValueStack& stack, uint8_t format);
ExprStackEntry ExprChangeCase(ExprValueStack& stack, LetterCase to);
ExprStackEntry ExprLength(ExprValueStack& stack);
ExprStackEntry ExprCatenate(ExprValueStack& stack);
ExprStackEntry ExprMatch(ExprValueStack& stack);
ExprStackEntry ExprFind(ExprValueStack& stack, uint8_t format);
ExprStackEntry ExprMid(ExprValueStack& stack);
ExprStackEntry ExprToken(ExprValueStack& stack);
ExprStackEntry ExprSpan(ExprValueStack& stack, uint8_t flags);
