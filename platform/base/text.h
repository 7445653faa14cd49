// Between ASCII and UTF-16.
#pragma once

#include <string>
#include <string_view>

inline std::u16string Widen(std::string_view text) {
  std::u16string wide;
  for (const char c : text) wide.push_back(static_cast<unsigned char>(c));
  return wide;
}

// Characters outside ASCII become '?'.
inline std::string Narrow(std::u16string_view text) {
  std::string narrow;
  for (const char16_t c : text) narrow.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  return narrow;
}

template <typename Char>
constexpr bool IsAsciiDigit(Char c) {
  return c >= '0' && c <= '9';
}

template <typename Char>
constexpr Char ToAsciiUpper(Char c) {
  return c >= 'a' && c <= 'z' ? static_cast<Char>(c - 'a' + 'A') : c;
}

// The value of a hexadecimal digit, or -1.
template <typename Char>
constexpr int HexDigitValue(Char c) {
  if (IsAsciiDigit(c)) return c - '0';
  c = ToAsciiUpper(c);
  return c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}
