#include "engine/core/hii/config_hex.h"

#include <algorithm>

#include "engine/core/lib/wide_string.h"
#include "platform/base/text.h"

namespace {

constexpr size_t kDigitsPerByte = 2;
constexpr size_t kDigitsPerCharacter = 4;
constexpr char kLowerCaseDigits[] = "0123456789abcdef";
constexpr char kUpperCaseDigits[] = "0123456789ABCDEF";

void AppendHex(std::u16string& text, unsigned value, size_t count, const char* digits) {
  while (count-- > 0) text += digits[(value >> (4 * count)) & 0xF];
}

// Decodes `count` digits at a time; a short last group gives the low digits of its unit.
template <typename Units>
Units DecodeGroups(std::u16string_view text, size_t count) {
  const std::u16string_view digits = ConfigHexDigits(text);
  Units units;
  for (size_t start = 0; start < digits.size(); start += count) {
    const uint64_t unit = StrToNumberBase(digits.substr(start, count), NumberBase::kHexadecimal);
    units.push_back(static_cast<typename Units::value_type>(unit));
  }
  return units;
}

}  // namespace

std::u16string_view ConfigHexDigits(std::u16string_view text) {
  const auto is_digit = [](char16_t character) { return HexDigitValue(character) >= 0; };
  return {text.begin(), std::find_if_not(text.begin(), text.end(), is_digit)};
}

Bytes ConfigHexToBufferLE(std::u16string_view text) {
  const std::u16string_view digits = ConfigHexDigits(text);
  Bytes bytes((digits.size() + 1) / kDigitsPerByte);
  for (size_t i = 0; i < digits.size(); ++i) {
    const int nibble = HexDigitValue(digits[digits.size() - 1 - i]);
    bytes[i / kDigitsPerByte] |= nibble << (4 * (i % kDigitsPerByte));
  }
  return bytes;
}

std::u16string BufferToHexReversed(ByteView data) {
  std::u16string text;
  for (auto byte = data.rbegin(); byte != data.rend(); ++byte) {
    AppendHex(text, *byte, kDigitsPerByte, kUpperCaseDigits);
  }
  return text;
}

std::u16string ConfigHexToWideName(std::u16string_view text) {
  return DecodeGroups<std::u16string>(text, kDigitsPerCharacter);
}

std::u16string ConfigNameToHex(std::u16string_view name) {
  std::u16string text;
  for (const char16_t unit : name) AppendHex(text, unit, kDigitsPerCharacter, kLowerCaseDigits);
  return text;
}

Bytes ConfigHexToBytes(std::u16string_view text) {
  return DecodeGroups<Bytes>(text, kDigitsPerByte);
}

std::u16string ConfigBytesToHex(ByteView data) {
  std::u16string text;
  for (const uint8_t byte : data) AppendHex(text, byte, kDigitsPerByte, kLowerCaseDigits);
  return text;
}

std::u16string ConfigValueToHex(ByteView data) {
  if (data.size() <= sizeof(uint64_t)) return BufferToHexReversed(data);
  std::u16string text;
  for (size_t i = 0; i + 1 < data.size(); i += sizeof(char16_t)) {
    const unsigned unit = data[i] | data[i + 1] << 8;
    AppendHex(text, unit, kDigitsPerCharacter, kUpperCaseDigits);
  }
  return text;
}
