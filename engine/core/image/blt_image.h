// A picture in the pixel format of Graphics Output.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "platform/uefi/protocols/graphics_output.h"

struct BltImage {
  size_t width = 0;
  size_t height = 0;
  std::vector<EFI_GRAPHICS_OUTPUT_BLT_PIXEL> pixels;  // Rows top-down, without padding.

  // Makes this a black picture of the given size. False when there is not enough memory.
  [[nodiscard]] bool Allocate(size_t new_width, size_t new_height);

  std::span<EFI_GRAPHICS_OUTPUT_BLT_PIXEL> Row(size_t y) {
    return std::span(pixels).subspan(y * width, width);
  }
  std::span<const EFI_GRAPHICS_OUTPUT_BLT_PIXEL> Row(size_t y) const {
    return std::span(pixels).subspan(y * width, width);
  }
};

// No decoder accepts a picture of this many pixels.
inline constexpr size_t kBltImagePixelLimit = size_t{1} << 30;

// Fills `destination`, at the size that it has, from `source`.
void BitmapScaleBilinear(const BltImage& source, BltImage& destination);
