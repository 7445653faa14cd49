// The off-screen text screen. Drawing changes only this buffer and widens its dirty rows; a flush
// writes to the console what differs from a shadow of what the console shows.
#pragma once

#include <array>
#include <memory>

#include "platform/uefi/types.h"

inline constexpr size_t kMaxScreenRows = 31;
inline constexpr size_t kMaxScreenColumns = 100;
inline constexpr size_t kMaxScreenCells = kMaxScreenRows * kMaxScreenColumns;

// The size that every console supports.
inline constexpr size_t kBasicScreenRows = 24;
inline constexpr size_t kBasicScreenColumns = 80;

inline constexpr uint8_t kDefaultTextAttribute = 0x07;  // Light grey on black.
inline constexpr uint8_t kBrightTextAttribute = 0x0F;   // White on black.

// The size of the text screen; never more than kMaxScreenCells cells.
inline size_t ScreenRows = kMaxScreenRows;
inline size_t ScreenColumns = kMaxScreenColumns;

// The cell of a position is row * ScreenColumns + column.
struct ScreenBuffer {
  using Tag = std::array<char, 4>;
  static constexpr Tag kActiveTag = {'S', 'A', 'C', 'T'};
  static constexpr Tag kSavedTag = {'S', 'S', 'A', 'V'};

  Tag tag;
  std::array<uint8_t, kMaxScreenCells> attributes;
  std::array<char16_t, kMaxScreenCells> characters;
};
static_assert(sizeof(ScreenBuffer) == 9304 && offsetof(ScreenBuffer, characters) == 3104);

using ScreenSaveRecord = ScreenBuffer;

// Makes the drawing buffer and the shadow afresh.
EFI_STATUS ScreenBufferAllocate();
void ScreenBufferFree();

// The drawing buffer.
ScreenBuffer& ScreenActiveBuffer();

// Blanks the drawing buffer.
void ScreenBufferReset();

// Re-lays the rows for a narrower screen. ScreenColumns still holds the old width; the caller
// changes it afterwards.
void ScreenBufferSetColumns(size_t columns);

// Blanks the buffer and the console.
void ScreenClear();

// Keeps what is drawn, and puts it back on the console.
std::unique_ptr<ScreenSaveRecord> ScreenSave();
void ScreenRestore(std::unique_ptr<ScreenSaveRecord> record);

// Widens the range of rows that the next flush examines.
void ScreenMarkDirty(size_t first_row, size_t last_row);

// Forgets what the console shows, so that the next flush writes every row.
void ScreenInvalidate();

// For whoever has cleared the console itself: the next flush writes only what is not blank.
void ScreenAssumeConsoleBlank();

void ScreenFlush();

// Writes rows one character at a time, whatever the shadow holds.
void ScreenFlushRowsByCell(size_t first_row, size_t last_row);

// Selects the console mode of the screen's size, or else makes both the basic size.
EFI_STATUS ScreenMatchConsoleMode();

// Fills the graphics screen with black.
void GopClearScreen();
