// What a key or a mouse event asks of a control.
#pragma once

#include <cstdint>

#include "platform/vendor/key_code.h"

enum class ActionCode : uint32_t {
  kNone = 0,
  kLeft = 1,
  kRight = 2,
  kUp = 3,
  kDown = 4,
  kPageUp = 5,
  kPageDown = 6,
  kTab = 7,
  kShiftTab = 8,
  kSelect = 9,  // Enter
  kPlus = 10,
  kMinus = 11,
  kBackspace = 12,
  kAbort = 13,  // Esc
  kLetter = 14,
  kDigit = 15,
  kHelpScrollUp = 16,    // 'k'
  kHelpScrollDown = 17,  // 'm'
  kHome = 18,
  kEnd = 19,
  kClick = 20,
  kDrag = 21,
  kRelease = 22,
  kSpace = 24,
  kEndKeepFocus = 25,  // No key gives it: scrolls a list to its end and leaves the focus.
};

enum class MouseEventKind : uint32_t {
  kNone = 0,
  kRightClick = 1,
  kLeftClick = 2,
  kLeftDoubleClick = 4,
  kLeftDrag = 6,
  kLeftRelease = 9,
};

// A mouse event on the text screen.
struct ActionMouseData {
  uint32_t row = 0;
  uint32_t column = 0;
  MouseEventKind kind = MouseEventKind::kNone;
};

ActionCode MapKeyToAction(const ActionKeyData& key);

// `mouse` may be null.
ActionCode MapMouseToAction(const ActionMouseData* mouse);
