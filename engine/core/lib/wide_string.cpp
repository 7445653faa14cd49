#include "engine/core/lib/wide_string.h"

#include "engine/core/lib/print.h"
#include "platform/base/text.h"

uint64_t StrToNumberBase(std::u16string_view text, NumberBase base) {
  if (base == NumberBase::kSignedDecimal) {
    if (text.starts_with(u'-')) return 0 - StrToNumberBase(text.substr(1), NumberBase::kDecimal);
    return StrToNumberBase(text, NumberBase::kDecimal);
  }
  if (base != NumberBase::kDecimal && base != NumberBase::kHexadecimal) return 0;

  const auto radix = static_cast<int>(base);
  uint64_t number = 0;
  for (const char16_t character : text) {
    const int digit = HexDigitValue(character);
    if (digit < 0 || digit >= radix) break;
    number = number * radix + digit;
  }
  return number;
}

std::u16string FormatTwoDigits(uint32_t number) { return LibFormat(u"%02ld", number); }

void StrAppendWide(char16_t* destination, const char16_t* source) {
  using Traits = std::char_traits<char16_t>;
  Traits::copy(destination + Traits::length(destination), source, Traits::length(source) + 1);
}

int StrCompareWideN(const char16_t* a, const char16_t* b, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (a[i] != b[i] || a[i] == u'\0') return a[i] - b[i];
  }
  return 0;
}

const char16_t* StrFindWide(const char16_t* text, const char16_t* pattern) {
  const size_t position = std::u16string_view(text).find(pattern);
  return position == std::u16string_view::npos ? nullptr : text + position;
}
