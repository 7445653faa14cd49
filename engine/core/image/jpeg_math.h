// The arithmetic of JPEG decoding, in 14-bit fixed point.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/uefi/protocols/graphics_output.h"

// The inverse discrete cosine transform, in place, of eight values that lie `stride` apart.
void JpegIdct8(int16_t* values, size_t stride);

// `cb` and `cr` are centred on 0.
EFI_GRAPHICS_OUTPUT_BLT_PIXEL JpegYCbCrToRgb(int16_t y, int16_t cb, int16_t cr);
