// Drawing into the text screen buffer. Everything is clipped to the screen.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/screen/screen_buffer.h"

// In cells; all four edges belong to it.
struct ScreenRect {
  size_t left = 0;
  size_t top = 0;
  size_t right = 0;
  size_t bottom = 0;
};

enum class ScreenAlignment { kCentre = 0, kLeft = 1, kRight = 2 };

// Draws one line, obeying its colour escapes.
void ScreenDrawText(size_t column, size_t row, uint8_t attribute, std::u16string_view text);

// A centred text that is too long is cut at its last blank that fits.
void ScreenDrawTextAligned(std::u16string_view text, size_t first_column, size_t last_column,
                           size_t row, uint8_t attribute, ScreenAlignment alignment);

// Draws at most `max_lines` lines, and returns how many the whole text has.
size_t ScreenDrawWrappedText(size_t column, size_t row, size_t width, size_t max_lines,
                             std::u16string_view text, uint8_t attribute);

// One white character.
void ScreenPutCharBright(size_t column, size_t row, char16_t character);

void ScreenFillRect(const ScreenRect& rect, uint8_t attribute);
void ScreenDrawFrame(const ScreenRect& rect, uint8_t attribute);
void ScreenDrawWindow(const ScreenRect& rect, uint8_t attribute, bool shadow, bool frame);
