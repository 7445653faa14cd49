// The off-screen text screen. Drawing changes only this buffer and widens its dirty rows; a flush
// writes to the console what differs from a shadow of what the console shows.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/post/colour_scheme.h"
#include "engine/core/screen/page_history.h"
#include "engine/core/screen/screen_style.h"

#include "platform/uefi/types.h"

inline constexpr size_t kMaxScreenRows = 31;
inline constexpr size_t kMaxScreenColumns = 100;
inline constexpr size_t kMaxScreenCells = kMaxScreenRows * kMaxScreenColumns;

// The size that every console supports.
inline constexpr size_t kBasicScreenRows = 24;
inline constexpr size_t kBasicScreenColumns = 80;

inline constexpr uint8_t kDefaultTextAttribute = 0x07;  // Light grey on black.
inline constexpr uint8_t kBrightTextAttribute = 0x0F;   // White on black.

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

struct ScreenPosition {
  size_t column = 0;
  size_t row = 0;
};

// The text screen of POST and of the text-mode browser. There is one console, whose contents the
// shadow mirrors, and the hook table's callers reach it without context.
struct TextScreen {
  struct RowRange {
    size_t first;
    size_t last;
  };

  // The size of the text screen; never more than kMaxScreenCells cells.
  size_t ScreenRows = kMaxScreenRows;
  size_t ScreenColumns = kMaxScreenColumns;

  std::unique_ptr<ScreenBuffer> active;
  std::unique_ptr<ScreenBuffer> shadow;  // A cell that holds no character is not known.
  std::optional<RowRange> dirty;

  // Where the messages of POST go: the cursor, and the area that reaches from its top row to the
  // bottom of the screen.
  ScreenPosition PostCursor;
  uint8_t PostTextAttribute = kDefaultTextAttribute;
  size_t area_top = 0;
  size_t next_message_row = 0;

  ScreenStyle CurrentScreenStyle;

  // The way by which the text-mode browser came to its current page.
  std::vector<PageHistoryEntry> history;

  // The attributes in force. The frame code saves, changes and restores them.
  ColourScheme CurrentColourScheme = {0x70, 0x08, 0x70, 0x01, 0x70, 0x0F, 0x70, 0x01,
                                      0x70, 0x0F, 0x01, 0x10, 0x0F, 0x0F, 0x10};
};

TextScreen& EngineTextScreen();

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
