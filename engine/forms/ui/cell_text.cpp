#include "engine/forms/ui/cell_text.h"

#include <algorithm>

std::u16string_view CutToWidth(std::u16string_view text, size_t width) {
  return text.substr(0, StrCharsInWidth(text, width));
}

std::u16string Ellipsize(std::u16string_view text, size_t width) {
  constexpr std::u16string_view kEllipsis = u"...";
  if (StrCells(text) <= width) return std::u16string(text);
  return std::u16string(CutToWidth(text, CellsLess(width, kEllipsis.size())))
      .append(kEllipsis.substr(0, width));
}

std::vector<std::u16string> SplitLines(std::u16string_view text) {
  return StrWordWrap(text, SIZE_MAX);
}

size_t WidestLine(std::u16string_view text) {
  size_t widest = 0;
  for (const std::u16string& line : SplitLines(text)) widest = std::max(widest, StrCells(line));
  return widest;
}

uint16_t WrappedHeight(std::u16string_view text, size_t width) {
  return static_cast<uint16_t>(std::clamp<size_t>(StrWordWrap(text, width).size(), 1, UINT16_MAX));
}
