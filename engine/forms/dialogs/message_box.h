// A modal text-mode message box whose texts are HII strings.
#pragma once

#include <cstdint>

#include "platform/vendor/post_services.h"

struct MsgBoxText {
  StringId title = 0;  // 0 for none.
  StringId text = 0;
  void* hii_handle = nullptr;  // Null for the engine's own package.
};

inline constexpr uint8_t kMessageBoxFirstButton = 0;
inline constexpr uint8_t kMessageBoxFailed = 0xFF;

// Returns the chosen button; Esc chooses the second.
uint8_t MessageBoxRun(const MsgBoxText& text, MessageBoxType type);

// Closes the boxes that other drivers left open and forgets the strings of the services, as a
// newly loaded image has them.
void MessageBoxesReset();
