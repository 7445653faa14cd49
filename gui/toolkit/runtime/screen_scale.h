// The GUI is laid out for 1024 x 768 and scaled to the mode in use.
#pragma once

#include <cstdint>

inline constexpr int kGuiLayoutWidth = 1024;
inline constexpr int kGuiLayoutHeight = 768;

// The mode of the one display, which setup chooses when it starts.
struct ScreenMode {
  uint32_t GuiScreenWidth = kGuiLayoutWidth;
  uint32_t GuiScreenHeight = kGuiLayoutHeight;
  float GuiScaleX = 1.0f;
  float GuiScaleY = 1.0f;
};

namespace screen_scale_internal {
inline ScreenMode mode;
}  // namespace screen_scale_internal

// Changed only by `GuiSetScreenSize`.
inline const ScreenMode& GuiScreenMode() { return screen_scale_internal::mode; }

inline void GuiSetScreenSize(uint32_t width, uint32_t height) {
  screen_scale_internal::mode = {.GuiScreenWidth = width,
                                 .GuiScreenHeight = height,
                                 .GuiScaleX = static_cast<float>(width) / kGuiLayoutWidth,
                                 .GuiScaleY = static_cast<float>(height) / kGuiLayoutHeight};
}

// A layout measure in screen pixels, truncated.
inline int GuiScaledX(int value) {
  return static_cast<int>(static_cast<float>(value) * GuiScreenMode().GuiScaleX);
}
inline int GuiScaledY(int value) {
  return static_cast<int>(static_cast<float>(value) * GuiScreenMode().GuiScaleY);
}
