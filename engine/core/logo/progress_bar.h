// The progress bar that platform drivers may advance on the logo screen.
#pragma once

#include <cstddef>

#include "platform/uefi/protocols/graphics_output.h"

struct PostProgressBarState {
  size_t x = 0;
  size_t y = 0;
  size_t width = 0;
  size_t height = 0;
  size_t step_width = 0;
  size_t filled_width = 0;
  EFI_GRAPHICS_OUTPUT_BLT_PIXEL background = {};
  EFI_GRAPHICS_OUTPUT_BLT_PIXEL border = {};
  EFI_GRAPHICS_OUTPUT_BLT_PIXEL fill = {};
  bool drawable = false;  // The logo screen is up.
  bool initialized = false;
};

// Advances the bar by one step and draws it.
void PostProgressBarDraw();
