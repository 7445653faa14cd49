#include "gui/toolkit/files/dev_names.h"

#include <algorithm>

#include "platform/base/text.h"

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return std::ranges::equal(text.substr(0, prefix.size()), prefix, {}, ToAsciiUpper<char>,
                            ToAsciiUpper<char>);
}

std::optional<size_t> ParseDeviceNumber(std::string_view device, std::string_view kind) {
  constexpr size_t kBeyondAnyDevice = 1'000'000;
  if (!StartsWithIgnoringCase(device, kind) || device.size() == kind.size()) return std::nullopt;
  size_t number = 0;
  for (const char digit : device.substr(kind.size())) {
    if (!IsAsciiDigit(digit)) return std::nullopt;
    number = std::min(number * 10 + (digit - '0'), kBeyondAnyDevice);
  }
  return number;
}

uint64_t ParseHex(std::string_view text) {
  if (StartsWithIgnoringCase(text, "0x")) text.remove_prefix(2);
  uint64_t value = 0;
  for (const char digit : text) {
    if (HexDigitValue(digit) < 0) break;
    value = value * 16 + HexDigitValue(digit);
  }
  return value;
}
