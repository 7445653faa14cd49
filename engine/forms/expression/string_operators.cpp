#include "engine/forms/expression/string_operators.h"

#include "engine/core/hii/config_hex.h"
#include "engine/core/lib/print.h"
#include "platform/base/text.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/unicode_collation.h"

namespace {

constexpr size_t kNotFound = std::u16string::npos;

std::u16string AsciiUpper(std::u16string text) {
  for (char16_t& c : text) c = ToAsciiUpper(c);
  return text;
}

EFI_UNICODE_COLLATION_PROTOCOL* Collation(ExprValueStack& stack) {
  auto* collation = LocateProtocol<EFI_UNICODE_COLLATION_PROTOCOL>();
  if (!collation) stack.Fail(EFI_NOT_FOUND);
  return collation;
}

// `ranges` is a list of (lowest, highest) pairs.
bool InRanges(char16_t c, std::u16string_view ranges) {
  for (size_t i = 0; i + 1 < ranges.size(); i += 2) {
    if (c >= ranges[i] && c <= ranges[i + 1]) return true;
  }
  return false;
}

}  // namespace

ExprStackEntry ExprToBoolean(ExprValueStack& stack) {
  const ExprStackEntry operand = stack.ExprValueStackPop();
  if (operand.IsScalar()) return ExprStackEntry::Boolean(operand.IsTrue());
  if (operand.IsString() && !operand.text) stack.Fail(EFI_INVALID_PARAMETER);
  if (operand.text == u"true") return ExprStackEntry::Boolean(true);
  if (operand.text == u"false") return ExprStackEntry::Boolean(false);
  return {};
}

ExprStackEntry ExprToUint(ExprValueStack& stack) {
  const ExprStackEntry operand = stack.ExprValueStackPop();
  if (operand.IsScalar()) return ExprStackEntry::Uint64(operand.number);
  if (!operand.text) {
    stack.Fail(operand.IsString() ? EFI_NOT_FOUND : EFI_UNSUPPORTED);
    return {};
  }

  // Only hexadecimal text converts; any other counts as zero.
  constexpr std::u16string_view kPrefix = u"0X";
  const std::u16string text = AsciiUpper(*operand.text);
  const size_t prefix = text.find(kPrefix);
  Bytes number;
  if (prefix != kNotFound) number = ConfigHexToBufferLE(text.substr(prefix + kPrefix.size()));
  number.resize(sizeof(uint64_t));
  // NOLINTNEXTLINE(bugprone-unchecked-optional-access)
  return ExprStackEntry::Uint64(*LoadAs<uint64_t>(number));
}

ExprStackEntry ExprToString(ExprValueStack& stack, uint8_t format) {
  // By EFI_IFR_STRING_*.
  constexpr std::u16string_view kFormats[] = {u"%ld", u"%ld", u"%lx", u"%lX"};
  const ExprStackEntry operand = stack.ExprValueStackPop();
  if (operand.IsString()) return operand;
  if (operand.type == ExprType::kBoolean) {
    return ExprStackEntry::String(operand.IsTrue() ? u"True" : u"False");
  }
  if (operand.IsInteger() && format < std::size(kFormats)) {
    return ExprStackEntry::String(LibFormat(kFormats[format], operand.number));
  }
  stack.Fail(EFI_UNSUPPORTED);
  return {};
}

ExprStackEntry ExprChangeCase(ExprValueStack& stack, LetterCase to) {
  auto* collation = Collation(stack);
  std::u16string text = stack.PopText();
  if (!collation) return {};
  (to == LetterCase::kLower ? collation->StrLwr : collation->StrUpr)(collation, text.data());
  return ExprStackEntry::String(std::move(text));
}

ExprStackEntry ExprLength(ExprValueStack& stack) {
  return ExprStackEntry::Uint64(stack.PopText(EFI_INVALID_PARAMETER, EFI_INVALID_PARAMETER).size());
}

ExprStackEntry ExprCatenate(ExprValueStack& stack) {
  const std::u16string right = stack.PopText();
  return ExprStackEntry::String(stack.PopText() + right);
}

ExprStackEntry ExprMatch(ExprValueStack& stack) {
  auto* collation = Collation(stack);
  const std::u16string text = stack.PopText();
  const std::u16string pattern = stack.PopText();
  return ExprStackEntry::Boolean(collation &&
                                 collation->MetaiMatch(collation, text.c_str(), pattern.c_str()));
}

ExprStackEntry ExprFind(ExprValueStack& stack, uint8_t format) {
  if (format > EFI_IFR_FF_CASE_INSENSITIVE) stack.Fail(EFI_UNSUPPORTED);
  const uint64_t start = stack.PopInteger(EFI_UNSUPPORTED);
  std::u16string wanted = stack.PopText();
  std::u16string text = stack.PopText();
  if (format == EFI_IFR_FF_CASE_INSENSITIVE) {
    wanted = AsciiUpper(std::move(wanted));
    text = AsciiUpper(std::move(text));
  }
  return ExprStackEntry::Uint64(start < text.size() ? text.find(wanted, start) : kNotFound);
}

ExprStackEntry ExprMid(ExprValueStack& stack) {
  const uint64_t length = stack.PopInteger(EFI_UNSUPPORTED);
  const uint64_t position = stack.PopInteger(EFI_UNSUPPORTED);
  const std::u16string text = stack.PopText();
  return ExprStackEntry::String(position < text.size() ? text.substr(position, length) : u"");
}

ExprStackEntry ExprToken(ExprValueStack& stack) {
  const uint64_t index = stack.PopInteger(EFI_UNSUPPORTED);
  const std::u16string delimiter = stack.PopText();
  const std::u16string text = stack.PopText();

  size_t start = 0;
  for (uint64_t piece = 0;; ++piece) {
    const size_t end = delimiter.empty() ? kNotFound : text.find(delimiter, start);
    if (piece == index) return ExprStackEntry::String(text.substr(start, end - start));
    if (end == kNotFound) return ExprStackEntry::String(u"");
    start = end + delimiter.size();
  }
}

ExprStackEntry ExprSpan(ExprValueStack& stack, uint8_t flags) {
  uint64_t position = stack.PopInteger(EFI_UNSUPPORTED);
  const std::u16string ranges = stack.PopText();
  const std::u16string text = stack.PopText();
  if (position >= text.size()) stack.Fail(EFI_UNSUPPORTED);

  const bool stop_inside = flags == EFI_IFR_FLAGS_FIRST_MATCHING;
  while (position < text.size() && InRanges(text[position], ranges) != stop_inside) ++position;
  return ExprStackEntry::Uint64(position);
}
