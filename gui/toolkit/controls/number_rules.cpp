#include "gui/toolkit/controls/number_rules.h"

#include <algorithm>

#include "platform/base/text.h"

uint16_t NumberRules::GetMaxLength() const {
  const auto length = [this](uint64_t bound) {
    return GuiValueDigitCount(ItemValue::FromInteger(bound), range_.base, type_);
  };
  return std::max(length(range_.minimum), length(range_.maximum));
}

std::optional<char16_t> NumberRules::ToDigit(char16_t character) const {
  const bool hexadecimal = range_.base == NumericDisplayBase::kHexadecimal;
  if (hexadecimal ? HexDigitValue(character) < 0 : !IsAsciiDigit(character)) return std::nullopt;
  return ToAsciiUpper(character);
}

std::optional<uint64_t> NumberRules::Parse(std::u16string_view text) const {
  const ItemValue value = GuiTextToValue(text, type_, range_.base);
  if (!value) return std::nullopt;
  // Nineteen digits can be more than a signed number holds, and must not pass for its opposite.
  const uint64_t number = value.AsInteger();
  if (number != 0 && Less(number, 0) != text.starts_with(u'-')) return std::nullopt;
  return number;
}

std::u16string NumberRules::Format(uint64_t number) const {
  return GuiValueToText(ItemValue::FromInteger(number), type_, range_.base).value_or(u"");
}

bool NumberRules::InRange(uint64_t number) const {
  return !Less(number, range_.minimum) && !Less(range_.maximum, number);
}

uint64_t NumberRules::AlignToStep(uint64_t number) const {
  return range_.step == 0 ? number : number - (number - range_.minimum) % range_.step;
}

uint64_t NumberRules::Step(uint64_t number, bool up) const {
  const uint64_t low = up ? number : range_.minimum;
  const uint64_t high = up ? range_.maximum : number;
  if (Less(high, low) || high - low < range_.step) return number;
  return up ? number + range_.step : number - range_.step;
}

bool NumberRules::Less(uint64_t a, uint64_t b) const {
  return IsSignedType(type_) ? static_cast<int64_t>(a) < static_cast<int64_t>(b) : a < b;
}
