/*
 * Writes messages into the text screen buffer, either at a cursor or in an area that scrolls, and
 * flushes them to the console at once. The area runs from area_top to the last row, and
 * next_message_row is the row for the next line. That row may equal ScreenRows, which means the
 * area is full; scrolling is put off until another line arrives.
 */
#include "engine/core/screen/post_message.h"

#include <algorithm>

#include "engine/core/screen/screen_draw.h"
#include "engine/core/screen/text_wrap.h"

namespace {

void MoveRow(size_t from, size_t to) {
  ScreenBuffer& buffer = ScreenActiveBuffer();
  std::copy_n(&buffer.attributes[from * EngineTextScreen().ScreenColumns],
              EngineTextScreen().ScreenColumns,
              &buffer.attributes[to * EngineTextScreen().ScreenColumns]);
  std::copy_n(&buffer.characters[from * EngineTextScreen().ScreenColumns],
              EngineTextScreen().ScreenColumns,
              &buffer.characters[to * EngineTextScreen().ScreenColumns]);
  ScreenMarkDirty(to, to);
}

void BlankRow(size_t row) {
  ScreenFillRect({0, row, EngineTextScreen().ScreenColumns - 1, row}, kDefaultTextAttribute);
}

void WriteInArea(std::u16string_view text) {
  for (const std::u16string& line : StrWordWrap(text, EngineTextScreen().ScreenColumns)) {
    if (EngineTextScreen().next_message_row >= EngineTextScreen().ScreenRows) {
      PostMessageAreaScroll();
      // Scrolling lowers the row by just one, which is not enough after the screen has shrunk:
      // from 31 rows to 24, a row of 31 becomes 30 and has to be set to 23.
      EngineTextScreen().next_message_row = EngineTextScreen().ScreenRows - 1;
    }
    ScreenDrawText(0, EngineTextScreen().next_message_row++, EngineTextScreen().PostTextAttribute,
                   line);
  }
}

// Continuation lines start under the first one.
void WriteAtCursor(std::u16string_view text) {
  // Moving to the next row here keeps the width passed to StrWordWrap at one or more.
  if (EngineTextScreen().PostCursor.column >= EngineTextScreen().ScreenColumns)
    EngineTextScreen().PostCursor = {0, EngineTextScreen().PostCursor.row + 1};
  const auto [column, first_row] = EngineTextScreen().PostCursor;
  size_t row = first_row;
  for (const std::u16string& line : StrWordWrap(text, EngineTextScreen().ScreenColumns - column)) {
    ScreenDrawText(column, row, EngineTextScreen().PostTextAttribute, line);
    EngineTextScreen().PostCursor = {column + StrCells(line), row++};
  }
  if (text.ends_with(u'\n') || text.ends_with(u'\r')) EngineTextScreen().PostCursor = {0, row};
}

}  // namespace

EFI_STATUS PostWriteMessage(std::u16string_view text, PostMessagePlace place) {
  if (place == PostMessagePlace::kMessageArea) {
    WriteInArea(text);
  } else {
    WriteAtCursor(text);
  }
  ScreenFlush();
  return EFI_SUCCESS;
}

void PostMessageAreaScroll() {
  // Going down from the top copies each row before it is overwritten.
  for (size_t row = EngineTextScreen().area_top + 1; row < EngineTextScreen().ScreenRows; ++row)
    MoveRow(row, row - 1);
  BlankRow(EngineTextScreen().ScreenRows - 1);
  if (EngineTextScreen().next_message_row > EngineTextScreen().area_top)
    --EngineTextScreen().next_message_row;
}

void PostMessageAreaReserve(size_t rows) {
  rows = std::min(rows, EngineTextScreen().ScreenRows - 1);
  EngineTextScreen().next_message_row =
      std::min(EngineTextScreen().next_message_row, EngineTextScreen().ScreenRows);
  for (; EngineTextScreen().area_top < rows;
       ++EngineTextScreen().area_top, ++EngineTextScreen().next_message_row) {
    // A full area loses its oldest row here, so that the shift below has a free row at the bottom:
    // with 31 rows, next_message_row goes from 31 to 30, and row 29 can move to 30.
    if (EngineTextScreen().next_message_row == EngineTextScreen().ScreenRows)
      PostMessageAreaScroll();
    // This goes from the bottom up, so that no row is overwritten before it has moved.
    for (size_t row = EngineTextScreen().next_message_row; row > EngineTextScreen().area_top; --row)
      MoveRow(row - 1, row);
    if (EngineTextScreen().next_message_row > EngineTextScreen().area_top)
      BlankRow(EngineTextScreen().area_top);
  }

  // The console has just been cleared and given its logo: the messages have to be written again,
  // and the logo's rows must not be.
  ScreenAssumeConsoleBlank();
  ScreenMarkDirty(EngineTextScreen().area_top, EngineTextScreen().ScreenRows - 1);
  ScreenFlush();
}
