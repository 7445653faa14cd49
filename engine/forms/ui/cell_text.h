// Small sums and cuts that laying text out in cells keeps needing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/screen/text_wrap.h"

// What is left of `cells` after `taken`; never less than nothing.
constexpr size_t CellsLess(size_t cells, size_t taken) { return cells > taken ? cells - taken : 0; }

std::u16string_view CutToWidth(std::u16string_view text, size_t width);

// The same, with "..." at the end of a text that had to be cut.
std::u16string Ellipsize(std::u16string_view text, size_t width);

// The lines of a text, split at its line ends only, and the width of the widest.
std::vector<std::u16string> SplitLines(std::u16string_view text);
size_t WidestLine(std::u16string_view text);

// The rows that a text takes when it is wrapped; at least 1.
uint16_t WrappedHeight(std::u16string_view text, size_t width);
