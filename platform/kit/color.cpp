/*
 * Recovers a colour's independent channels from a premultiplied pixel, undoing Premultiply except
 * for rounding.
 */
#include "platform/kit/color.h"

#include <algorithm>

namespace kit {

Color Unpremultiply(Pixel pixel) {
  const uint32_t alpha = AlphaOf(pixel);
  if (alpha == kOpaque) return pixel;
  if (alpha == 0) return kTransparent;
  const auto restore = [alpha](uint32_t channel) {
    // Rounds to nearest: at alpha 128, a channel of 64 becomes 128.
    return std::min((channel * 255 + alpha / 2) / alpha, 255u);
  };
  return Argb(alpha, restore(RedOf(pixel)), restore(GreenOf(pixel)), restore(BlueOf(pixel)));
}

}  // namespace kit
