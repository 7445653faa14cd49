#pragma once

#include <cstdint>

// Maps the elapsed share of an animation, 0 to 1, to the share of the way that is covered.
using EasingFunction = double (*)(double);

constexpr double GuiEaseLinear(double p) { return p; }
constexpr double GuiEaseOutQuad(double p) { return p * (2 - p); }
constexpr double GuiEaseInCubic(double p) { return p * p * p; }

// The coordinate at share `p` of the way, truncated.
constexpr int32_t GuiInterpolate(int32_t start, int32_t end, double p) {
  return static_cast<int32_t>(start + (end - start) * p);
}
