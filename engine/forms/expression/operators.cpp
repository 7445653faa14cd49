#include "engine/forms/expression/operators.h"

#include "engine/forms/expression/string_operators.h"

namespace {

// The UEFI revision that expressions are told.
constexpr uint16_t kIfrVersion = 0x0231;

ExprStackEntry IntegerConstant(const IfrOp& op) {
  const uint8_t type = op.Code() - EFI_IFR_UINT8_OP;
  return {static_cast<ExprType>(type), op.Number(sizeof(EFI_IFR_OP_HEADER), IfrTypeSize(type))};
}

ExprStackEntry Logical(uint8_t code, ExprValueStack& stack) {
  const bool right = stack.PopBoolean();
  const bool left = stack.PopBoolean();
  return ExprStackEntry::Boolean(code == EFI_IFR_AND_OP ? left && right : left || right);
}

bool OrderSatisfies(int order, uint8_t comparison) {
  // clang-format off
  switch (comparison) {
    case EFI_IFR_EQUAL_OP:         return order == 0;
    case EFI_IFR_NOT_EQUAL_OP:     return order != 0;
    case EFI_IFR_GREATER_THAN_OP:  return order > 0;
    case EFI_IFR_GREATER_EQUAL_OP: return order >= 0;
    case EFI_IFR_LESS_THAN_OP:     return order < 0;
    default:                       return order <= 0;
  }
  // clang-format on
}

ExprStackEntry Comparison(uint8_t code, ExprValueStack& stack) {
  const ExprStackEntry right = stack.ExprValueStackPop();
  const std::optional<int> order = ExprCompareValues(stack.ExprValueStackPop(), right);
  if (!order || right.type == ExprType::kTime || right.type == ExprType::kDate) {
    stack.Fail(EFI_INVALID_PARAMETER);
  }
  return ExprStackEntry::Boolean(order && OrderSatisfies(*order, code));
}

// Nothing for a division by zero.
std::optional<uint64_t> Calculate(uint8_t code, uint64_t left, uint64_t right) {
  constexpr uint64_t kShiftCountMask = 63;
  const auto factor = static_cast<uint32_t>(right);
  if (factor == 0 && (code == EFI_IFR_DIVIDE_OP || code == EFI_IFR_MODULO_OP)) return std::nullopt;
  // clang-format off
  switch (code) {
    case EFI_IFR_BITWISE_AND_OP: return left & right;
    case EFI_IFR_BITWISE_OR_OP:  return left | right;
    case EFI_IFR_SHIFT_LEFT_OP:  return left << (right & kShiftCountMask);
    case EFI_IFR_SHIFT_RIGHT_OP: return left >> (right & kShiftCountMask);
    case EFI_IFR_ADD_OP:         return left + right;
    case EFI_IFR_SUBTRACT_OP:    return left - right;
    case EFI_IFR_MULTIPLY_OP:    return left * factor;
    case EFI_IFR_DIVIDE_OP:      return left / factor;
    default:                     return left % factor;
  }
  // clang-format on
}

ExprStackEntry Arithmetic(uint8_t code, ExprValueStack& stack) {
  const uint64_t right = stack.PopScalar();
  const std::optional<uint64_t> result = Calculate(code, stack.PopScalar(), right);
  if (!result) stack.Fail(EFI_INVALID_PARAMETER);
  return ExprStackEntry::Uint64(result.value_or(0));
}

ExprStackEntry Conditional(ExprValueStack& stack) {
  const ExprStackEntry if_true = stack.ExprValueStackPop();
  const ExprStackEntry if_false = stack.ExprValueStackPop();
  return stack.PopBoolean() ? if_true : if_false;
}

ExprStackEntry Duplicate(ExprValueStack& stack) {
  const ExprStackEntry top = stack.ExprValueStackPop();
  stack.ExprValueStackPush(top);
  return top;
}

}  // namespace

std::optional<ExprStackEntry> ExprApplyOperator(const IfrOp& op, ExprValueStack& stack) {
  const uint8_t code = op.Code();
  if (code >= EFI_IFR_UINT8_OP && code <= EFI_IFR_UINT64_OP) return IntegerConstant(op);
  if (code >= EFI_IFR_EQUAL_OP && code <= EFI_IFR_LESS_EQUAL_OP) return Comparison(code, stack);
  if (code == EFI_IFR_BITWISE_NOT_OP) return ExprStackEntry::Uint64(~stack.PopScalar());
  if (code >= EFI_IFR_BITWISE_AND_OP && code <= EFI_IFR_MODULO_OP) return Arithmetic(code, stack);

  // clang-format off
  switch (code) {
    case EFI_IFR_TRUE_OP:        return ExprStackEntry::Boolean(true);
    case EFI_IFR_FALSE_OP:       return ExprStackEntry::Boolean(false);
    case EFI_IFR_ZERO_OP:        return ExprStackEntry{ExprType::kUint8, 0};
    case EFI_IFR_ONE_OP:         return ExprStackEntry{ExprType::kUint8, 1};
    case EFI_IFR_ONES_OP:        return ExprStackEntry::Uint64(UINT64_MAX);
    case EFI_IFR_UNDEFINED_OP:   return ExprStackEntry{};
    case EFI_IFR_VERSION_OP:     return ExprStackEntry{ExprType::kUint16, kIfrVersion};
    case EFI_IFR_AND_OP:
    case EFI_IFR_OR_OP:          return Logical(code, stack);
    case EFI_IFR_NOT_OP:         return ExprStackEntry::Boolean(!stack.PopBoolean());
    case EFI_IFR_CONDITIONAL_OP: return Conditional(stack);
    case EFI_IFR_DUP_OP:         return Duplicate(stack);
    case EFI_IFR_TO_BOOLEAN_OP:  return ExprToBoolean(stack);
    case EFI_IFR_TO_UINT_OP:     return ExprToUint(stack);
    case EFI_IFR_TO_STRING_OP:   return ExprToString(stack, op.As<EFI_IFR_TO_STRING>().Format);
    case EFI_IFR_TO_LOWER_OP:    return ExprChangeCase(stack, LetterCase::kLower);
    case EFI_IFR_TO_UPPER_OP:    return ExprChangeCase(stack, LetterCase::kUpper);
    case EFI_IFR_LENGTH_OP:      return ExprLength(stack);
    case EFI_IFR_CATENATE_OP:    return ExprCatenate(stack);
    case EFI_IFR_MATCH_OP:       return ExprMatch(stack);
    case EFI_IFR_FIND_OP:        return ExprFind(stack, op.As<EFI_IFR_FIND>().Format);
    case EFI_IFR_MID_OP:         return ExprMid(stack);
    case EFI_IFR_TOKEN_OP:       return ExprToken(stack);
    case EFI_IFR_SPAN_OP:        return ExprSpan(stack, op.As<EFI_IFR_SPAN>().Flags);
    default:                     return std::nullopt;
  }
  // clang-format on
}

std::optional<int> ExprCompareValues(const ExprStackEntry& left, const ExprStackEntry& right) {
  if (left.text && right.text) return left.text->compare(*right.text);
  if (!left.IsScalar() || !right.IsScalar()) return std::nullopt;
  const auto difference = static_cast<int64_t>(left.number - right.number);
  return (difference > 0) - (difference < 0);
}
