// Colour escapes in texts: ESC "[", or the plain characters "\x1b[", then up to eight characters of
// ";"-separated numbers and "m". The text screen and the graphical labels share this recogniser.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct ColourEscape {
  size_t length = 0;                               // In characters, from the opening to the "m".
  size_t separators = 0;                           // How many ";" it holds.
  std::array<std::optional<uint32_t>, 3> numbers;  // The first three fields; any may be empty.
};

// The escape with which `text` starts, if it does.
std::optional<ColourEscape> ParseAnsiColourEscape(std::u16string_view text);

// The text as it is drawn.
std::u16string StrStripColourEscapes(std::u16string_view text);

// A text attribute after an escape, whose fields are background, foreground and intensity. An
// empty field changes nothing.
uint8_t ApplyColourEscape(const ColourEscape& escape, uint8_t attribute);
