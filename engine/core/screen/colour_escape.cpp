#include "engine/core/screen/colour_escape.h"

#include <algorithm>

namespace {

constexpr std::u16string_view kOpenings[] = {u"\x1b[", u"\\x1b["};
constexpr size_t kMaxParameterLength = 8;

// The escape numbers of the eight text colours, in attribute order.
using ColourMap = std::array<uint32_t, 8>;
constexpr ColourMap kBackgrounds = {40, 44, 42, 46, 41, 45, 43, 47};
constexpr ColourMap kForegrounds = {30, 34, 32, 36, 31, 35, 33, 37};

constexpr uint8_t kForegroundBits = 0x07;
constexpr uint8_t kIntensityBit = 0x08;
constexpr uint8_t kBackgroundBits = 0x70;
constexpr unsigned kBackgroundShift = 4;

size_t OpeningLength(std::u16string_view text) {
  for (const std::u16string_view opening : kOpenings) {
    if (text.starts_with(opening)) return opening.size();
  }
  return 0;
}

// An unknown number selects black.
uint8_t ColourOf(uint32_t number, const ColourMap& map) {
  const auto found = std::find(map.begin(), map.end(), number);
  return found == map.end() ? 0 : static_cast<uint8_t>(found - map.begin());
}

}  // namespace

std::optional<ColourEscape> ParseAnsiColourEscape(std::u16string_view text) {
  const size_t opening = OpeningLength(text);
  if (opening == 0) return std::nullopt;
  const size_t length = text.substr(opening, kMaxParameterLength + 1).find(u'm');
  if (length == std::u16string_view::npos) return std::nullopt;

  ColourEscape escape;
  escape.length = opening + length + 1;
  for (const char16_t character : text.substr(opening, length)) {
    if (character == u';') {
      ++escape.separators;
    } else if (character >= u'0' && character <= u'9' &&
               escape.separators < escape.numbers.size()) {
      std::optional<uint32_t>& number = escape.numbers[escape.separators];
      number = number.value_or(0) * 10 + (character - u'0');
    }
  }
  return escape;
}

std::u16string StrStripColourEscapes(std::u16string_view text) {
  std::u16string plain;
  while (!text.empty()) {
    const std::optional<ColourEscape> escape = ParseAnsiColourEscape(text);
    if (!escape) plain += text.front();
    text.remove_prefix(escape ? escape->length : 1);
  }
  return plain;
}

uint8_t ApplyColourEscape(const ColourEscape& escape, uint8_t attribute) {
  const auto replace = [&](uint8_t bits, uint8_t value) {
    attribute = (attribute & ~bits) | value;
  };
  const auto& [background, foreground, intensity] = escape.numbers;
  if (background) replace(kBackgroundBits, ColourOf(*background, kBackgrounds) << kBackgroundShift);
  if (foreground) replace(kForegroundBits, ColourOf(*foreground, kForegrounds));
  if (intensity) replace(kIntensityBit, *intensity == 1 ? kIntensityBit : 0);
  return attribute;
}
