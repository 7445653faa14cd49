// The text attributes of the text-mode screens.
#pragma once

#include <cstdint>

#include "platform/uefi/types.h"

struct ColourScheme {
  uint8_t background;
  uint8_t foreground;
  uint8_t secondary_background;
  uint8_t secondary_foreground;
  uint8_t selected_background;
  uint8_t selected_foreground;
  uint8_t unselected_background;
  uint8_t unselected_foreground;
  uint8_t selected_label_background;
  uint8_t selected_label_foreground;
  uint8_t label_foreground;
  uint8_t edit_background;
  uint8_t edit_foreground;
  uint8_t popup_foreground;
  uint8_t popup_background;
};
static_assert(sizeof(ColourScheme) == 15);

// The handler of HOOK_GET_COLOUR_SCHEME.
EFI_STATUS StyleGetColorScheme(ColourScheme& scheme);
