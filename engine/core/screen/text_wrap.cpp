#include "engine/core/screen/text_wrap.h"

#include <algorithm>

#include "engine/core/hii/text_metrics.h"
#include "engine/core/screen/colour_escape.h"

namespace {

constexpr size_t kNotFound = std::u16string_view::npos;

// The escape in force at the end of `line`.
std::u16string_view LastEscape(std::u16string_view line, std::u16string_view in_force) {
  for (size_t i = 0; i < line.size(); ++i) {
    if (const auto escape = ParseAnsiColourEscape(line.substr(i))) {
      in_force = line.substr(i, escape->length);
    }
  }
  return in_force;
}

// Removes from `paragraph` the next line and the blank at which it was broken.
std::u16string_view TakeLine(std::u16string_view& paragraph, size_t width) {
  size_t length = StrCharsInWidth(paragraph, width);
  size_t skipped = 0;
  if (length < paragraph.size()) {
    const size_t blank = paragraph.rfind(u' ', length);
    if (blank != kNotFound && blank > 0) {
      length = blank;
      skipped = 1;
    }
    length = std::max<size_t>(length, 1);  // A character wider than the line still has to go.
  }
  const std::u16string_view line = paragraph.substr(0, length);
  paragraph.remove_prefix(length + skipped);
  return line;
}

}  // namespace

bool CharIsWide(char16_t character) {
  return StrDisplayWidth({&character, 1}) == 2 * kDisplayWidthPerColumn;
}

size_t CharCells(char16_t character) {
  if (character == kNarrowMarker || character == kWideMarker) return 0;
  return CharIsWide(character) ? 2 : 1;
}

size_t StrCells(std::u16string_view text) {
  size_t cells = 0;
  for (const char16_t character : StrStripColourEscapes(text)) cells += CharCells(character);
  return cells;
}

size_t StrCharsInWidth(std::u16string_view text, size_t width) {
  size_t count = 0;
  while (count < text.size()) {
    if (const auto escape = ParseAnsiColourEscape(text.substr(count))) {
      count += escape->length;
      continue;
    }
    const size_t cells = CharCells(text[count]);
    if (cells > width) break;
    width -= cells;
    ++count;
  }
  return count;
}

std::vector<std::u16string> StrWordWrap(std::u16string_view text, size_t width) {
  std::vector<std::u16string> lines;
  std::u16string_view escape;
  while (!text.empty()) {
    std::u16string_view paragraph = text.substr(0, text.find_first_of(u"\r\n"));
    text.remove_prefix(paragraph.size());
    const bool two_character_end = text.starts_with(u"\r\n") || text.starts_with(u"\n\r");
    text.remove_prefix(two_character_end ? 2 : std::min<size_t>(text.size(), 1));

    do {
      const std::u16string_view line = TakeLine(paragraph, width);
      lines.push_back(std::u16string(escape).append(line));
      escape = LastEscape(line, escape);
    } while (!paragraph.empty());
  }
  return lines;
}
