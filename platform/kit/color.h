// Colours, premultiplied pixels and the integer arithmetic that blends them.
#pragma once

#include <array>
#include <cstdint>

namespace kit {

// 0xAARRGGBB, the channels independent of alpha.
using Color = uint32_t;
// 0xAARRGGBB, the channels already multiplied by alpha. In memory it is a Graphics Output pixel.
using Pixel = uint32_t;

inline constexpr Color kTransparent = 0x00000000;
inline constexpr Color kBlack = 0xff000000;
inline constexpr Color kWhite = 0xffffffff;
inline constexpr uint8_t kOpaque = 255;

constexpr uint8_t AlphaOf(Color color) { return static_cast<uint8_t>(color >> 24); }
constexpr uint8_t RedOf(Color color) { return static_cast<uint8_t>(color >> 16); }
constexpr uint8_t GreenOf(Color color) { return static_cast<uint8_t>(color >> 8); }
constexpr uint8_t BlueOf(Color color) { return static_cast<uint8_t>(color); }

constexpr Color Argb(uint32_t alpha, uint32_t red, uint32_t green, uint32_t blue) {
  return alpha << 24 | red << 16 | green << 8 | blue;
}
constexpr Color WithAlpha(Color color, uint8_t alpha) {
  return (color & 0x00ffffff) | uint32_t{alpha} << 24;
}

// a * b / 255, rounded.
constexpr uint8_t MultiplyAlpha(uint32_t a, uint32_t b) {
  const uint32_t product = a * b + 128;
  return static_cast<uint8_t>((product + (product >> 8)) >> 8);
}

// The four channels, each in a 16-bit lane of one word, so that one multiplication serves all.
namespace lanes {
inline constexpr uint64_t kMask = 0x00ff00ff00ff00ff;
inline constexpr uint64_t kHalf = 0x0080008000800080;
constexpr uint64_t Spread(Pixel pixel) { return (uint64_t{pixel} << 24 | pixel) & kMask; }
constexpr Pixel Gather(uint64_t lanes) { return static_cast<Pixel>(lanes >> 24 | lanes); }
}  // namespace lanes

// Every channel times alpha / 255, rounded.
constexpr Pixel ScalePixel(Pixel pixel, uint32_t alpha) {
  const uint64_t product = lanes::Spread(pixel) * alpha + lanes::kHalf;
  return lanes::Gather((product + (product >> 8 & lanes::kMask)) >> 8 & lanes::kMask);
}

// The pixel `weight` / 256 of the way from `from` to `to`.
constexpr Pixel MixPixels(Pixel from, Pixel to, uint32_t weight) {
  const uint64_t sum = lanes::Spread(from) * (256 - weight) + lanes::Spread(to) * weight;
  return lanes::Gather((sum + lanes::kHalf) >> 8 & lanes::kMask);
}

constexpr Pixel BlendOver(Pixel source, Pixel backdrop) {
  return source + ScalePixel(backdrop, kOpaque - AlphaOf(source));
}

constexpr Pixel Premultiply(Color color) { return ScalePixel(color | kBlack, AlphaOf(color)); }
Color Unpremultiply(Pixel pixel);

// Four rows (red, green, blue, alpha) of five columns: the weights of red, green, blue and alpha,
// then an offset in the range of a channel (0 to 255).
using ColorMatrix = std::array<float, 20>;

}  // namespace kit
