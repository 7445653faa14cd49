// The text console, whose screen can be read, and the keyboard, which types what is queued.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/uefi/protocols/console.h"

namespace fake {

struct TextConsole {
  struct Size {
    size_t columns = 0;  // 0 for a mode that the console does not support.
    size_t rows = 0;
  };
  struct Cell {
    char16_t character = u' ';  // 0 in the second cell of a double-width character.
    uint8_t attribute = EFI_LIGHTGRAY;
  };

  // One row, and all of them separated by "\n", without the blanks at their ends.
  std::u16string Row(size_t row) const;
  std::u16string Text() const;
  bool Shows(std::u16string_view text) const { return Text().find(text) != std::u16string::npos; }
  const Cell& At(size_t column, size_t row) const { return rows.at(row).at(column); }

  std::vector<Size> modes = {{80, 25}, {0, 0}, {100, 31}};
  std::vector<std::vector<Cell>> rows;
  std::u16string output;  // Everything that OutputString was given.
  size_t clear_count = 0;
  EFI_SIMPLE_TEXT_OUTPUT_MODE mode = {};
  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL protocol = {};
};

// Resetting the keyboard drops the queue, as on a real one; press later keys with AfterMs or
// between the runs of a Task.
struct KeyQueue {
  // `shift` holds the EFI_..._PRESSED bits.
  void Press(uint16_t scan_code, uint32_t shift = 0);
  void PressChar(char16_t character, uint32_t shift = 0);
  void Type(std::u16string_view text);  // "\r" is Enter.

  std::deque<EFI_KEY_DATA> keys;
  uint8_t toggle_state = EFI_TOGGLE_STATE_VALID;
  EFI_SIMPLE_TEXT_INPUT_PROTOCOL protocol = {};
  EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL protocol_ex = {};
};

TextConsole& Console();
KeyQueue& Keyboard();

// For a machine that was started without them.
void InstallConsole();
void InstallKeyboard();

// Whether the fake font draws a character two cells wide: the East Asian scripts.
bool IsWideGlyph(char16_t character);

}  // namespace fake
