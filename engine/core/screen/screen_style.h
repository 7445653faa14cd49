// The layout of the text-mode setup screen, and its title and version lines.
#pragma once

#include <array>

#include "platform/uefi/types.h"

struct ScreenStyle {
  bool wide = false;  // Use the frame layout of the 100-column screen.
  std::array<uint8_t, 4> margins = {2, 24, 27, 2};
  std::array<uint8_t, 2> attributes = {};

  // From the prompt of a control to its value.
  uint8_t ValueOffset() const { return margins[1]; }
};

// Chooses the style for the screen's width and switches the console to match.
EFI_STATUS ScreenStyleSelect();

// Fills the build's version and year into the title and version lines of every language, once in a
// boot. Only setup shows them, so a boot does not wait for them, nor does setup's first picture.
void PatchTitleAndVersionStrings();
