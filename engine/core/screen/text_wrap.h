// Fitting text into the cells of the text screen. Colour escapes and width markers take no room.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The markers that HII strings put before narrow and wide text.
inline constexpr char16_t kNarrowMarker = 0xFFF0;
inline constexpr char16_t kWideMarker = 0xFFF1;

bool CharIsWide(char16_t character);

// The cells that a character, or a line of text, covers.
size_t CharCells(char16_t character);
size_t StrCells(std::u16string_view text);

// How many leading characters fit into `width` cells.
size_t StrCharsInWidth(std::u16string_view text, size_t width);

// Breaks a text at its line ends, and wherever it exceeds `width` cells: at the last blank, or in
// a word that has none. Each line repeats the colour escape in force.
std::vector<std::u16string> StrWordWrap(std::u16string_view text, size_t width);
