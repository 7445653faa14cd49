// Where a frame of a text-mode page lies, in cells.
#pragma once

#include <cstdint>

enum class FrameType : uint32_t {
  kMain = 0,
  kTitle = 1,
  kHelp = 2,
  kNavigationHelp = 3,
  kPageTabs = 4,
  kBottomLine = 5,
  kBlank = 7,
};

struct FrameLayout {
  // The free columns on either side of the controls.
  static constexpr uint16_t kMargin = 2;

  uint16_t ControlColumn() const { return left + kMargin; }
  uint16_t ControlWidth() const { return width - 2 * kMargin; }

  FrameType type = FrameType::kMain;
  bool shown = true;
  bool border = false;  // Insets the contents by one cell on every side.
  uint8_t width = 0;
  uint8_t height = 0;
  uint8_t top = 0;
  uint8_t left = 0;
  uint8_t foreground = 0;
  uint8_t background = 0;
};
