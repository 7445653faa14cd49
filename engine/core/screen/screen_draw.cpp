/*
 * Draws text, boxes and windows by setting single cells of the active buffer. The drawing
 * functions all end in PutCell, which drops cells outside the screen, blanks the rest of a
 * half-covered wide character and marks the row dirty. Nothing reaches the console until a flush.
 * Later drawing covers earlier drawing, so the order of calls decides what is seen.
 */
#include "engine/core/screen/screen_draw.h"

#include <algorithm>

#include "engine/core/screen/colour_escape.h"
#include "engine/core/screen/screen_buffer.h"
#include "engine/core/screen/text_wrap.h"

namespace {

constexpr uint8_t kShadowAttribute = 0x00;
constexpr size_t kShadowColumns = 2;
constexpr size_t kShadowRows = 1;

constexpr char16_t kTopLeft = u'\u250C';
constexpr char16_t kTopRight = u'\u2510';
constexpr char16_t kBottomLeft = u'\u2514';
constexpr char16_t kBottomRight = u'\u2518';
constexpr char16_t kHorizontal = u'\u2500';
constexpr char16_t kVertical = u'\u2502';

// A double-width character lies in its first cell and is followed by a blank. When that second
// cell is drawn over, the half that is left cannot be shown.
void PutCell(size_t column, size_t row, uint8_t attribute, char16_t character,
             bool second_half = false) {
  if (column >= EngineTextScreen().ScreenColumns || row >= EngineTextScreen().ScreenRows) return;
  ScreenBuffer& buffer = ScreenActiveBuffer();
  const size_t cell = row * EngineTextScreen().ScreenColumns + column;
  // Drawing at column 5 over the second half of a wide character at column 4 blanks column 4. The
  // second_half flag keeps ScreenDrawText from blanking the character it has just put there.
  if (!second_half && column > 0 && CharIsWide(buffer.characters[cell - 1])) {
    buffer.characters[cell - 1] = u' ';
  }
  buffer.attributes[cell] = attribute;
  buffer.characters[cell] = character;
  ScreenMarkDirty(row, row);
}

}  // namespace

void ScreenDrawText(size_t column, size_t row, uint8_t attribute, std::u16string_view text) {
  while (!text.empty() && column < EngineTextScreen().ScreenColumns) {
    // An escape takes no cells, and its attribute lasts until the next escape or the end of the
    // text.
    if (const auto escape = ParseAnsiColourEscape(text)) {
      attribute = ApplyColourEscape(*escape, attribute);
      text.remove_prefix(escape->length);
      continue;
    }
    const size_t cells = CharCells(text.front());
    // A wide character is not split at the edge: with one column left, drawing stops.
    if (column + cells > EngineTextScreen().ScreenColumns) break;
    if (cells > 0) PutCell(column, row, attribute, text.front());
    if (cells > 1) PutCell(column + 1, row, attribute, u' ', /*second_half=*/true);
    column += cells;
    text.remove_prefix(1);
  }
}

void ScreenDrawTextAligned(std::u16string_view text, size_t first_column, size_t last_column,
                           size_t row, uint8_t attribute, ScreenAlignment alignment) {
  if (last_column < first_column) return;
  const size_t width = last_column - first_column + 1;
  size_t length = StrCharsInWidth(text, width);
  if (alignment == ScreenAlignment::kCentre && length < text.size()) {
    // The search starts at the first character that does not fit, so a word that just fits is
    // kept: in "Press any key", width 9 gives "Press any" and width 8 gives "Press". Without a
    // blank, rfind returns npos and min keeps the hard cut.
    length = std::min(length, text.rfind(u' ', length));
  }
  text = text.substr(0, length);

  const size_t spare = width - StrCells(text);
  // When centring, an odd spare cell falls to the right: 5 spare cells give an indent of 2.
  const size_t indent = alignment == ScreenAlignment::kRight    ? spare
                        : alignment == ScreenAlignment::kCentre ? spare / 2
                                                                : 0;
  ScreenDrawText(first_column + indent, row, attribute, text);
}

size_t ScreenDrawWrappedText(size_t column, size_t row, size_t width, size_t max_lines,
                             std::u16string_view text, uint8_t attribute) {
  const std::vector<std::u16string> lines = StrWordWrap(text, width);
  for (size_t i = 0; i < std::min(lines.size(), max_lines); ++i) {
    ScreenDrawText(column, row + i, attribute, lines[i]);
  }
  return lines.size();
}

void ScreenPutCharBright(size_t column, size_t row, char16_t character) {
  PutCell(column, row, kBrightTextAttribute, character);
}

void ScreenFillRect(const ScreenRect& rect, uint8_t attribute) {
  for (size_t row = rect.top; row <= rect.bottom && row < EngineTextScreen().ScreenRows; ++row) {
    for (size_t column = rect.left;
         column <= rect.right && column < EngineTextScreen().ScreenColumns; ++column) {
      PutCell(column, row, attribute, u' ');
    }
  }
}

void ScreenDrawFrame(const ScreenRect& rect, uint8_t attribute) {
  for (size_t column = rect.left; column <= rect.right && column < EngineTextScreen().ScreenColumns;
       ++column) {
    PutCell(column, rect.top, attribute, kHorizontal);
    PutCell(column, rect.bottom, attribute, kHorizontal);
  }
  for (size_t row = rect.top; row <= rect.bottom && row < EngineTextScreen().ScreenRows; ++row) {
    PutCell(rect.left, row, attribute, kVertical);
    PutCell(rect.right, row, attribute, kVertical);
  }
  // The corners come last because both lines have already been drawn through them.
  PutCell(rect.left, rect.top, attribute, kTopLeft);
  PutCell(rect.right, rect.top, attribute, kTopRight);
  PutCell(rect.left, rect.bottom, attribute, kBottomLeft);
  PutCell(rect.right, rect.bottom, attribute, kBottomRight);
}

void ScreenDrawWindow(const ScreenRect& rect, uint8_t attribute, bool shadow, bool frame) {
  if (shadow) {
    // The shadow is drawn first and the window covers most of it. A window from column 10, row 5
    // to column 30, row 10 leaves columns 31 and 32 visible in rows 6 to 11, and row 11 from
    // column 12.
    ScreenFillRect({rect.left + kShadowColumns, rect.top + kShadowRows, rect.right + kShadowColumns,
                    rect.bottom + kShadowRows},
                   kShadowAttribute);
  }
  ScreenFillRect(rect, attribute);
  if (frame) ScreenDrawFrame(rect, attribute);
}
