#include "engine/core/screen/post_message.h"

#include <algorithm>

#include "engine/core/screen/screen_draw.h"
#include "engine/core/screen/text_wrap.h"

namespace {

// The area reaches from its top row to the bottom of the screen.
size_t area_top = 0;
size_t next_message_row = 0;

void MoveRow(size_t from, size_t to) {
  ScreenBuffer& buffer = ScreenActiveBuffer();
  std::copy_n(&buffer.attributes[from * ScreenColumns], ScreenColumns,
              &buffer.attributes[to * ScreenColumns]);
  std::copy_n(&buffer.characters[from * ScreenColumns], ScreenColumns,
              &buffer.characters[to * ScreenColumns]);
  ScreenMarkDirty(to, to);
}

void BlankRow(size_t row) {
  ScreenFillRect({0, row, ScreenColumns - 1, row}, kDefaultTextAttribute);
}

void WriteInArea(std::u16string_view text) {
  for (const std::u16string& line : StrWordWrap(text, ScreenColumns)) {
    if (next_message_row >= ScreenRows) {
      PostMessageAreaScroll();
      next_message_row = ScreenRows - 1;
    }
    ScreenDrawText(0, next_message_row++, PostTextAttribute, line);
  }
}

// Continuation lines start under the first one.
void WriteAtCursor(std::u16string_view text) {
  if (PostCursor.column >= ScreenColumns) PostCursor = {0, PostCursor.row + 1};
  const auto [column, first_row] = PostCursor;
  size_t row = first_row;
  for (const std::u16string& line : StrWordWrap(text, ScreenColumns - column)) {
    ScreenDrawText(column, row, PostTextAttribute, line);
    PostCursor = {column + StrCells(line), row++};
  }
  if (text.ends_with(u'\n') || text.ends_with(u'\r')) PostCursor = {0, row};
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
  for (size_t row = area_top + 1; row < ScreenRows; ++row) MoveRow(row, row - 1);
  BlankRow(ScreenRows - 1);
  if (next_message_row > area_top) --next_message_row;
}

void PostMessageAreaReserve(size_t rows) {
  rows = std::min(rows, ScreenRows - 1);
  next_message_row = std::min(next_message_row, ScreenRows);
  for (; area_top < rows; ++area_top, ++next_message_row) {
    if (next_message_row == ScreenRows) PostMessageAreaScroll();
    for (size_t row = next_message_row; row > area_top; --row) MoveRow(row - 1, row);
    if (next_message_row > area_top) BlankRow(area_top);
  }

  // The console has just been cleared and given its logo: the messages have to be written again,
  // and the logo's rows must not be.
  ScreenAssumeConsoleBlank();
  ScreenMarkDirty(area_top, ScreenRows - 1);
  ScreenFlush();
}
