// Measuring and rendering text with the firmware's font.
#pragma once

#include <string_view>
#include <vector>

#include "platform/uefi/protocols/graphics_output.h"

// What StrDisplayWidth counts for one column.
inline constexpr size_t kDisplayWidthPerColumn = 19;

// The width of a text in columns, times kDisplayWidthPerColumn.
size_t StrDisplayWidth(std::u16string_view text);

// Whether the font has a glyph of its own for every character of `text`.
bool HiiFontHasGlyphs(std::u16string_view text);

// Forgets the measured glyphs.
void GlyphWidthCacheFree();

// One line of rendered text, rows top-down, `width` pixels to the row.
struct TextBitmap {
  size_t width = 0;
  size_t height = 0;
  std::vector<EFI_GRAPHICS_OUTPUT_BLT_PIXEL> pixels;
};

[[nodiscard]] EFI_STATUS HiiStringToBitmap(std::u16string_view text,
                                           EFI_GRAPHICS_OUTPUT_BLT_PIXEL foreground,
                                           EFI_GRAPHICS_OUTPUT_BLT_PIXEL background,
                                           TextBitmap& bitmap);
