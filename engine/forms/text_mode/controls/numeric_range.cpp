#include "engine/forms/text_mode/controls/numeric_range.h"

#include <algorithm>
#include <charconv>

#include "engine/core/lib/print.h"
#include "engine/forms/questions/accessors.h"
#include "platform/base/text.h"

namespace {

constexpr uint64_t kSignBit = uint64_t{1} << 63;

size_t SpareBits(size_t width) { return 8 * (sizeof(uint64_t) - width); }

uint64_t CutTo(size_t width, uint64_t number) { return number & UINT64_MAX >> SpareBits(width); }

// The value as a 64-bit number, with its sign if it has one.
uint64_t Extend(const NumericRange& range, uint64_t value) {
  if (!range.IsSigned()) return CutTo(range.width, value);
  return static_cast<int64_t>(value << SpareBits(range.width)) >> SpareBits(range.width);
}

// Ranks compare as unsigned numbers do, whether or not the values have a sign.
uint64_t Rank(const NumericRange& range, uint64_t value) {
  return Extend(range, value) ^ (range.IsSigned() ? kSignBit : 0);
}

template <typename Number>
std::optional<uint64_t> ParseWhole(std::string_view text, int radix) {
  Number number = 0;
  const char* end = text.data() + text.size();
  // The end is given.
  // NOLINTNEXTLINE(bugprone-suspicious-stringview-data-usage)
  const std::from_chars_result result = std::from_chars(text.data(), end, number, radix);
  if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return number;
}

NumberBase BaseOf(const IfrOp& question) {
  if (question.Code() != EFI_IFR_NUMERIC_OP) return NumberBase::kHexadecimal;
  switch (IfrGetDisplayFormat(&question)) {
    case EFI_IFR_DISPLAY_INT_DEC:
      return NumberBase::kSignedDecimal;
    case EFI_IFR_DISPLAY_UINT_DEC:
      return NumberBase::kDecimal;
    default:
      return NumberBase::kHexadecimal;
  }
}

}  // namespace

NumericRange NumericRange::Of(const IfrOp& question) {
  return {.width = std::clamp<size_t>(IfrGetStorageWidth(&question), 1, sizeof(uint64_t)),
          .base = BaseOf(question),
          .minimum = IfrGetMinimum(&question),
          .maximum = IfrGetMaximum(&question),
          .step = IfrGetStep(&question)};
}

bool NumericRange::NumericIsOutOfRange(uint64_t value) const {
  return Rank(*this, value) < Rank(*this, minimum) || Rank(*this, value) > Rank(*this, maximum);
}

uint64_t NumericRange::Clamp(uint64_t value) const {
  if (Rank(*this, value) < Rank(*this, minimum)) return minimum;
  return Rank(*this, value) > Rank(*this, maximum) ? maximum : value;
}

uint64_t NumericRange::Step(uint64_t value, bool up) const {
  const uint64_t room =
      up ? Rank(*this, maximum) - Rank(*this, value) : Rank(*this, value) - Rank(*this, minimum);
  if (step > room || NumericIsOutOfRange(value)) return value;
  return CutTo(width, up ? value + step : value - step);
}

std::u16string NumericRange::NumericFormatValue(uint64_t value) const {
  const uint64_t number = Extend(*this, value);
  if (base == NumberBase::kHexadecimal) return LibFormat(u"%lx", number);
  return IsSigned() ? LibFormat(u"%ld", number) : Widen(std::to_string(number));
}

std::optional<uint64_t> NumericRange::Parse(std::u16string_view text) const {
  if (IsSigned() && text.starts_with(u'+')) text.remove_prefix(1);
  if (text.empty() || (IsSigned() && text == u"-")) return minimum;

  const std::optional<uint64_t> number =
      IsSigned() ? ParseWhole<int64_t>(Narrow(text), 10)
                 : ParseWhole<uint64_t>(Narrow(text), static_cast<int>(base));
  // A number that its storage cannot hold must not pass for the one that it would be cut to.
  if (!number || Extend(*this, *number) != *number || NumericIsOutOfRange(*number)) {
    return std::nullopt;
  }
  return CutTo(width, *number);
}
