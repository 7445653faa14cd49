/*
 * Holds the text screen as two grids of cells and brings the console up to date from them. Drawing
 * changes the active buffer and marks rows dirty; ScreenFlush takes the dirty range, compares each
 * row with the shadow, writes runs of equal attribute, then copies the row to the shadow. Filling
 * the shadow's characters with zero makes drawn cells count as changed. The text functions share
 * one text_screen, and both buffers are laid out by ScreenColumns, so a new width needs the cells
 * moved first.
 */
#include "engine/core/screen/screen_buffer.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "engine/core/logo/graphics.h"
#include "engine/core/logo/logo_state.h"
#include "engine/core/screen/text_wrap.h"
#include "platform/uefi/protocols/console.h"
#include "platform/uefi/services.h"

namespace {

// Of a run longer than this, only the part that has changed is written.
constexpr size_t kShortRunCells = 10;

using RowRange = TextScreen::RowRange;

TextScreen text_screen;

bool CellChanged(size_t cell) {
  return text_screen.active->characters[cell] != text_screen.shadow->characters[cell] ||
         text_screen.active->attributes[cell] != text_screen.shadow->attributes[cell];
}

size_t CellsAt(size_t cell) { return CharIsWide(text_screen.active->characters[cell]) ? 2 : 1; }

// Writes the cells [begin, end) of one row, which share an attribute.
void WriteRun(size_t begin, size_t end) {
  const size_t row = begin / text_screen.ScreenColumns;
  // Trimming both ends saves console output: in a run of 80 cells where only cells 20 and 30
  // differ, just 20 to 30 are written. Unchanged cells between them are written too.
  if (end - begin > kShortRunCells) {
    const size_t run_begin = begin;
    while (begin < end && !CellChanged(begin)) ++begin;
    while (begin < end && !CellChanged(end - 1)) --end;
    if (begin == end) return;
    // The first changed cell may be the second half of a wide character, which can only be shown
    // by writing that character from its first cell.
    if (begin > run_begin && CellsAt(begin - 1) == 2) --begin;
  }

  std::u16string text;
  // The blank behind a wide character is left out, as the console moves on two columns for the
  // character itself.
  for (size_t cell = begin; cell < end; cell += CellsAt(cell))
    text += text_screen.active->characters[cell];
  auto* console = LibSystemTable->ConOut;
  console->SetAttribute(console, text_screen.active->attributes[begin]);
  console->SetCursorPosition(console, begin % text_screen.ScreenColumns, row);
  console->OutputString(console, text.c_str());
}

// A console that writes its very last cell scrolls, so that cell is never written.
size_t WritableRowEnd(size_t row) {
  size_t columns = 0;
  size_t rows = 0;
  auto* console = LibSystemTable->ConOut;
  // A console larger than the text screen does not end at this cell: mode 0 has 25 rows, so a
  // screen of 24 rows is written in full. With 31 rows and 100 columns on a console of that size,
  // the last row ends before cell 3099.
  const bool is_last_row =
      row + 1 == text_screen.ScreenRows &&
      !EFI_ERROR(console->QueryMode(console, console->Mode->Mode, &columns, &rows)) &&
      rows <= text_screen.ScreenRows && columns <= text_screen.ScreenColumns;
  return (row + 1) * text_screen.ScreenColumns - (is_last_row ? 1 : 0);
}

// Takes the whole row, with the cell that WritableRowEnd holds back, so that this cell does not
// make the row seem changed at each flush.
void CopyRowToShadow(size_t row) {
  const size_t start = row * text_screen.ScreenColumns;
  std::copy_n(&text_screen.active->attributes[start], text_screen.ScreenColumns,
              &text_screen.shadow->attributes[start]);
  std::copy_n(&text_screen.active->characters[start], text_screen.ScreenColumns,
              &text_screen.shadow->characters[start]);
}

void FlushRow(size_t row) {
  const size_t row_begin = row * text_screen.ScreenColumns;
  bool changed = false;
  for (size_t column = 0; column < text_screen.ScreenColumns; ++column) {
    changed = changed || CellChanged(row_begin + column);
  }
  if (!changed) return;

  const size_t row_end = WritableRowEnd(row);
  for (size_t begin = row_begin, end = begin; begin < row_end; begin = end) {
    // OutputString writes in one attribute, so a row is cut wherever the attribute changes.
    while (end < row_end &&
           text_screen.active->attributes[end] == text_screen.active->attributes[begin])
      ++end;
    WriteRun(begin, end);
  }
  CopyRowToShadow(row);
}

void Blank(ScreenBuffer& buffer, size_t first_cell = 0) {
  std::fill(buffer.attributes.begin() + first_cell, buffer.attributes.end(), kDefaultTextAttribute);
  std::fill(buffer.characters.begin() + first_cell, buffer.characters.end(), u' ');
}

std::optional<size_t> FindConsoleMode(size_t wanted_columns, size_t wanted_rows) {
  auto* console = LibSystemTable->ConOut;
  for (int32_t mode = 0; mode < console->Mode->MaxMode; ++mode) {
    size_t columns = 0;
    size_t rows = 0;
    // Mode numbers can have gaps, as a console need not support mode 1.
    if (EFI_ERROR(console->QueryMode(console, mode, &columns, &rows))) continue;
    if (columns == wanted_columns && rows == wanted_rows) return mode;
  }
  return std::nullopt;
}

// Black is zero in both formats of four bytes a pixel, so a screen whose mode shows where its
// frame buffer lies is cleared by writing zeros there: 0.9 ms for 1024x768 in the virtual
// machine, where the firmware's own fill takes 2.3 ms. False when the mode does not allow it.
bool ClearFrameBuffer(const EFI_GRAPHICS_OUTPUT_PROTOCOL_MODE& mode) {
  if (!mode.Info || mode.FrameBufferBase == 0) return false;
  const EFI_GRAPHICS_OUTPUT_MODE_INFORMATION& info = *mode.Info;
  if (info.PixelFormat != PixelRedGreenBlueReserved8BitPerColor &&
      info.PixelFormat != PixelBlueGreenRedReserved8BitPerColor) {
    return false;
  }
  constexpr size_t kPixelBytes = 4;
  // A scan line may be longer than the visible row. The stride counts its hidden pixels, but the
  // memset leaves them alone.
  const size_t row_bytes = size_t{info.PixelsPerScanLine} * kPixelBytes;
  const size_t shown_bytes = size_t{info.HorizontalResolution} * kPixelBytes;
  // Nothing is written unless all rows fit in the frame buffer; 1024x768 with 1024 pixels a line
  // needs 3,145,728 bytes.
  if (info.PixelsPerScanLine < info.HorizontalResolution ||
      row_bytes * info.VerticalResolution > mode.FrameBufferSize) {
    return false;
  }
  auto* rows = reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(mode.FrameBufferBase));
  for (size_t y = 0; y < info.VerticalResolution; ++y)
    std::memset(rows + y * row_bytes, 0, shown_bytes);
  return true;
}

}  // namespace

TextScreen& EngineTextScreen() { return text_screen; }

EFI_STATUS ScreenBufferAllocate() {
  text_screen.active.reset(new (std::nothrow) ScreenBuffer());
  text_screen.shadow.reset(new (std::nothrow) ScreenBuffer());
  if (!text_screen.active || !text_screen.shadow) {
    ScreenBufferFree();
    return EFI_OUT_OF_RESOURCES;
  }
  // The shadow stays zeroed from its allocation, so its cells count as unknown; only the active
  // buffer is blanked.
  ScreenBufferReset();
  return EFI_SUCCESS;
}

void ScreenBufferFree() {
  text_screen.active.reset();
  text_screen.shadow.reset();
  text_screen.dirty.reset();
}

ScreenBuffer& ScreenActiveBuffer() {
  if (!text_screen.active) {
    text_screen.active = std::make_unique<ScreenBuffer>();
    text_screen.shadow = std::make_unique<ScreenBuffer>();
    // This calls back into ScreenActiveBuffer, which returns at once because active is now set.
    ScreenBufferReset();
  }
  return *text_screen.active;
}

void ScreenBufferReset() {
  ScreenBuffer& buffer = ScreenActiveBuffer();
  buffer.tag = ScreenBuffer::kActiveTag;
  Blank(buffer);
}

void ScreenBufferSetColumns(size_t columns) {
  if (columns >= text_screen.ScreenColumns) return;
  ScreenBuffer& buffer = ScreenActiveBuffer();
  // Cells can move within one buffer because ascending order never overwrites a cell still to be
  // read: from 100 to 80 columns, cell 80 comes from cell 100.
  for (size_t cell = 0; cell < text_screen.ScreenRows * columns; ++cell) {
    const size_t old_cell = cell / columns * text_screen.ScreenColumns + cell % columns;
    buffer.attributes[cell] = buffer.attributes[old_cell];
    buffer.characters[cell] = buffer.characters[old_cell];
  }
  Blank(buffer, text_screen.ScreenRows * columns);
  text_screen.shadow->characters.fill(u'\0');
}

void ScreenClear() {
  ScreenBufferReset();
  if (auto* console = LibSystemTable->ConOut) {
    console->Reset(console, false);
    console->SetAttribute(console, kDefaultTextAttribute);
    console->ClearScreen(console);
  }
  ScreenAssumeConsoleBlank();
  ScreenMarkDirty(0, text_screen.ScreenRows - 1);
}

std::unique_ptr<ScreenSaveRecord> ScreenSave() {
  std::unique_ptr<ScreenSaveRecord> record(new (std::nothrow) ScreenBuffer(ScreenActiveBuffer()));
  if (record) record->tag = ScreenBuffer::kSavedTag;
  return record;
}

void ScreenRestore(std::unique_ptr<ScreenSaveRecord> record) {
  if (!record || record->tag != ScreenBuffer::kSavedTag) return;
  // The tag goes back first because the whole record, tag included, is copied over the active
  // buffer.
  record->tag = ScreenBuffer::kActiveTag;
  ScreenActiveBuffer() = *record;
  ScreenInvalidate();
  ScreenFlush();
}

void ScreenMarkDirty(size_t first_row, size_t last_row) {
  if (first_row > last_row) std::swap(first_row, last_row);
  // Two separate marks become one range: rows 2 and 20 give 2 to 20, and FlushRow skips the
  // unchanged rows between.
  if (!text_screen.dirty) text_screen.dirty = {first_row, last_row};
  text_screen.dirty = {std::min(text_screen.dirty->first, first_row),
                       std::max(text_screen.dirty->last, last_row)};
}

void ScreenInvalidate() {
  if (text_screen.shadow) text_screen.shadow->characters.fill(u'\0');
  ScreenMarkDirty(0, text_screen.ScreenRows - 1);
}

void ScreenAssumeConsoleBlank() {
  if (text_screen.shadow) Blank(*text_screen.shadow);
}

void ScreenFlush() {
  if (!text_screen.dirty || !text_screen.active || !LibSystemTable->ConOut) return;
  const RowRange rows = *text_screen.dirty;
  // The range is cleared only once there is a console to write to; until then the marks stay for a
  // later flush.
  text_screen.dirty.reset();
  for (size_t row = rows.first; row <= rows.last && row < text_screen.ScreenRows; ++row)
    FlushRow(row);
}

void ScreenFlushRowsByCell(size_t first_row, size_t last_row) {
  auto* console = LibSystemTable->ConOut;
  if (!console || !text_screen.active) return;
  // Empty at first, so the first cell sets the attribute whatever it is.
  std::optional<uint8_t> attribute;
  for (size_t row = first_row; row <= last_row && row < text_screen.ScreenRows; ++row) {
    console->SetCursorPosition(console, 0, row);
    const size_t row_end = WritableRowEnd(row);
    for (size_t cell = row * text_screen.ScreenColumns; cell < row_end; cell += CellsAt(cell)) {
      if (attribute != text_screen.active->attributes[cell]) {
        attribute = text_screen.active->attributes[cell];
        console->SetAttribute(console, *attribute);
      }
      const char16_t text[] = {text_screen.active->characters[cell], u'\0'};
      console->OutputString(console, text);
    }
    CopyRowToShadow(row);
  }
}

EFI_STATUS ScreenMatchConsoleMode() {
  auto* console = LibSystemTable->ConOut;
  if (!console) return EFI_NOT_READY;
  console->Reset(console, false);
  if (text_screen.shadow) text_screen.shadow->characters.fill(u'\0');

  const std::optional<size_t> mode =
      FindConsoleMode(text_screen.ScreenColumns, text_screen.ScreenRows);
  if (mode && !EFI_ERROR(console->SetMode(console, *mode))) return EFI_SUCCESS;
  ScreenBufferSetColumns(kBasicScreenColumns);
  text_screen.ScreenRows = kBasicScreenRows;
  text_screen.ScreenColumns = kBasicScreenColumns;
  return console->SetMode(console, 0);
}

void GopClearScreen() {
  if (!EngineLogo().EngineGop) return;
  if (ClearFrameBuffer(*EngineLogo().EngineGop->Mode)) return;
  const auto& mode = *EngineLogo().EngineGop->Mode->Info;
  EFI_GRAPHICS_OUTPUT_BLT_PIXEL black = {};
  // EfiBltVideoFill repeats the one pixel over the whole rectangle, so the source position and the
  // row length are not used.
  EngineLogo().EngineGop->Blt(EngineLogo().EngineGop, &black, EfiBltVideoFill, 0, 0, 0, 0,
                              mode.HorizontalResolution, mode.VerticalResolution, 0);
}
