// The GUI is laid out for 1024 x 768 and scaled to the mode in use.
#pragma once

#include <cstdint>

inline constexpr int kGuiLayoutWidth = 1024;
inline constexpr int kGuiLayoutHeight = 768;

inline uint32_t GuiScreenWidth = kGuiLayoutWidth;
inline uint32_t GuiScreenHeight = kGuiLayoutHeight;
inline float GuiScaleX = 1.0f;
inline float GuiScaleY = 1.0f;

inline void GuiSetScreenSize(uint32_t width, uint32_t height) {
  GuiScreenWidth = width;
  GuiScreenHeight = height;
  GuiScaleX = static_cast<float>(width) / kGuiLayoutWidth;
  GuiScaleY = static_cast<float>(height) / kGuiLayoutHeight;
}

// A layout measure in screen pixels, truncated.
inline int GuiScaledX(int value) { return static_cast<int>(static_cast<float>(value) * GuiScaleX); }
inline int GuiScaledY(int value) { return static_cast<int>(static_cast<float>(value) * GuiScaleY); }
