#include "gui/toolkit/items/item_value.h"

#include <algorithm>
#include <cstring>

#include "engine/core/lib/print.h"

namespace {

constexpr uint32_t kDecimal = 10;
constexpr uint32_t kHexadecimal = 16;

// A T made of the first bytes, of which those that are missing count as zero.
template <typename T>
T LoadPadded(ByteView bytes) {
  T value{};
  std::ranges::copy(bytes.first(std::min(bytes.size(), sizeof value)),
                    AsWritableBytes(value).begin());
  return value;
}

std::u16string DigitsOf(uint64_t number, uint32_t radix) {
  std::u16string digits;
  do {
    digits.insert(digits.begin(), u"0123456789ABCDEF"[number % radix]);
    number /= radix;
  } while (number != 0);
  return digits;
}

std::u16string IntegerToText(int64_t number, NumericDisplayBase base) {
  switch (base) {
    case NumericDisplayBase::kSignedDecimal:
      return GuiIntToDecimalText(number);
    case NumericDisplayBase::kUnsignedDecimal:
      return DigitsOf(static_cast<uint64_t>(number), kDecimal);
    case NumericDisplayBase::kHexadecimal:
      return DigitsOf(static_cast<uint64_t>(number), kHexadecimal);
  }
  return {};
}

// 16 for a character that is no digit.
uint32_t DigitValue(char16_t character) {
  if (character >= u'0' && character <= u'9') return character - u'0';
  if (character >= u'A' && character <= u'F') return character - u'A' + 10;
  if (character >= u'a' && character <= u'f') return character - u'a' + 10;
  return kHexadecimal;
}

// Takes the leading digits off `text`. Nothing when they exceed 64 bits.
std::optional<uint64_t> ConsumeDigits(std::u16string_view& text, uint32_t radix) {
  uint64_t number = 0;
  for (; !text.empty() && DigitValue(text.front()) < radix; text.remove_prefix(1)) {
    const uint32_t digit = DigitValue(text.front());
    if (number > (UINT64_MAX - digit) / radix) return std::nullopt;
    number = number * radix + digit;
  }
  return number;
}

ItemValue ReadHexadecimal(std::u16string_view text) {
  const std::optional<uint64_t> number = ConsumeDigits(text, kHexadecimal);
  return number && text.empty() ? ItemValue::FromInteger(*number) : ItemValue();
}

ItemValue ReadDecimal(std::u16string_view text, bool is_signed) {
  text.remove_prefix(std::min(text.find_first_not_of(u" \t\n\v\f\r"), text.size()));
  const bool negative = text.starts_with(u'-');
  if (negative || text.starts_with(u'+')) text.remove_prefix(1);

  const std::optional<uint64_t> magnitude = ConsumeDigits(text, kDecimal);
  const uint64_t limit = is_signed ? uint64_t{INT64_MAX} + negative : UINT64_MAX;
  if (!magnitude || *magnitude > limit) return {};
  return ItemValue::FromInteger(negative ? 0 - *magnitude : *magnitude);
}

}  // namespace

size_t IntegerWidthOf(ItemValueType type) {
  switch (type) {
    case ItemValueType::kUint8:
    case ItemValueType::kInt8:
      return sizeof(uint8_t);
    case ItemValueType::kUint16:
    case ItemValueType::kInt16:
      return sizeof(uint16_t);
    case ItemValueType::kUint32:
    case ItemValueType::kInt32:
      return sizeof(uint32_t);
    case ItemValueType::kUint64:
    case ItemValueType::kInt64:
      return sizeof(uint64_t);
    default:
      return 0;
  }
}

ItemValue::~ItemValue() { SecureWipe(bytes_); }

ItemValue& ItemValue::operator=(ItemValue other) {
  bytes_.swap(other.bytes_);
  return *this;
}

ItemValue ItemValue::FromInteger(uint64_t number) { return ItemValue(AsBytes(number)); }

ItemValue ItemValue::FromText(std::u16string_view text) {
  ItemValue value;
  value.bytes_.resize((text.size() + 1) * sizeof(char16_t));
  std::ranges::copy(AsBytes(text), value.bytes_.begin());
  return value;
}

ItemValue ItemValue::FromTime(const EFI_TIME& time) { return ItemValue(AsBytes(time)); }

ItemValue ItemValue::FromIdentifiers(std::span<const uint16_t> identifiers) {
  return ItemValue(AsBytes(identifiers));
}

uint64_t ItemValue::AsInteger(size_t width) const {
  return LoadPadded<uint64_t>(GetBytes().first(std::min(width, bytes_.size())));
}

std::u16string ItemValue::AsText() const {
  std::u16string text(bytes_.size() / sizeof(char16_t), u'\0');
  std::ranges::copy(GetBytes().first(text.size() * sizeof(char16_t)),
                    AsWritableBytes(text).begin());
  text.resize(std::min(text.find(u'\0'), text.size()));
  return text;
}

EFI_TIME ItemValue::AsTime() const { return LoadPadded<EFI_TIME>(bytes_); }

std::vector<uint16_t> ItemValue::AsIdentifiers() const {
  std::vector<uint16_t> identifiers;
  while (const auto next = LoadAs<uint16_t>(bytes_, identifiers.size() * sizeof(uint16_t))) {
    identifiers.push_back(*next);
  }
  return identifiers;
}

std::optional<int64_t> GuiReadIntegerValue(const ItemValue& value, ItemValueType type) {
  const size_t width = IntegerWidthOf(type);
  if (width == 0) return std::nullopt;
  const uint64_t bits = value.AsInteger(width);
  const size_t unused_bits = IsSignedType(type) ? 8 * (sizeof bits - width) : 0;
  return static_cast<int64_t>(bits << unused_bits) >> unused_bits;
}

std::u16string GuiIntToDecimalText(int64_t number) {
  const auto bits = static_cast<uint64_t>(number);
  return number < 0 ? u'-' + DigitsOf(0 - bits, kDecimal) : DigitsOf(bits, kDecimal);
}

std::optional<std::u16string> GuiTimeToText(const EFI_TIME& time, ItemValueType type) {
  if (type == ItemValueType::kHourMinute) return LibFormat(u"%02d:%02d", time.Hour, time.Minute);
  if (type != ItemValueType::kTime) return std::nullopt;
  return LibFormat(u"%02d:%02d:%02d", time.Hour, time.Minute, time.Second);
}

std::optional<std::u16string> GuiValueToText(const ItemValue& value, ItemValueType type,
                                             NumericDisplayBase base) {
  if (!value) return std::nullopt;
  if (const auto number = GuiReadIntegerValue(value, type)) return IntegerToText(*number, base);
  switch (type) {
    case ItemValueType::kText:
    case ItemValueType::kOption:
    case ItemValueType::kPassword:
    case ItemValueType::kReadOnlyText:
      return value.AsText();
    case ItemValueType::kBoolean:
      return value.AsBoolean() ? u"1" : u"0";
    case ItemValueType::kDate: {
      const EFI_TIME date = value.AsTime();
      return LibFormat(u"%02d/%02d/%04d", date.Month, date.Day, date.Year);
    }
    default:
      return GuiTimeToText(value.AsTime(), type);
  }
}

ItemValue GuiTextToValue(std::u16string_view text, ItemValueType type, NumericDisplayBase base) {
  if (IsIntegerType(type)) {
    if (base == NumericDisplayBase::kHexadecimal) return ReadHexadecimal(text);
    return ReadDecimal(text, IsSignedType(type));
  }
  const bool is_typed_text = type == ItemValueType::kText || type == ItemValueType::kOption ||
                             type == ItemValueType::kPassword;
  return is_typed_text ? ItemValue::FromText(text) : ItemValue();
}

uint16_t GuiValueDigitCount(const ItemValue& value, NumericDisplayBase base, ItemValueType type) {
  const int64_t number = GuiReadIntegerValue(value, type).value_or(0);
  return number == 0 ? 0 : static_cast<uint16_t>(IntegerToText(number, base).size());
}
