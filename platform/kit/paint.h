#pragma once

#include <cstdint>
#include <optional>

#include "platform/kit/color.h"
#include "platform/kit/geometry.h"

namespace kit {

class Typeface;

enum class PaintStyle : uint8_t { kFill, kStroke };

enum class BlurStyle : int32_t {
  kNormal = 0,  // Blurred inside and outside the shape.
  kSolid = 1,   // The shape as it is, blurred outside.
  kOuter = 2,   // Nothing inside, blurred outside.
  kInner = 3,   // Blurred inside, nothing outside.
};

// Softens the edge of a shape or glyph by about `radius` pixels each way; 0 or less does nothing.
struct Blur {
  float radius = 0;
  BlurStyle style = BlurStyle::kNormal;
};

// From `inner` at the centre to `outer` at the radius and beyond. Without a positive radius the
// paint's plain colour is used.
struct RadialGradient {
  Point center;
  float radius = 0;
  Color inner = kBlack;
  Color outer = kTransparent;
};

// The gradient of a paint, or none when the radius is not positive.
constexpr std::optional<RadialGradient> CreateRadial(Point center, float radius, Color inner,
                                                     Color outer) {
  if (!(radius > 0)) return std::nullopt;
  return RadialGradient{center, radius, inner, outer};
}

// How to draw. Bitmaps use only the colour's alpha and the colour matrix.
struct Paint {
  Color color = kBlack;
  PaintStyle style = PaintStyle::kFill;
  float stroke_width = 0;  // 0 is a hairline: one pixel wide under any transform.
  bool anti_alias = false;
  Blur blur = {};
  std::optional<RadialGradient> gradient = {};
  const ColorMatrix* color_matrix = nullptr;
  const Typeface* typeface = nullptr;  // Text without a typeface has no width and is not drawn.
  float text_size = 12;
};

// The paint that draws a bitmap at the given opacity.
constexpr Paint AlphaPaint(uint8_t alpha) { return {.color = WithAlpha(kBlack, alpha)}; }

}  // namespace kit
