#pragma once

#include "platform/kit/bitmap.h"
#include "platform/kit/paint.h"
#include "platform/kit/raster.h"

namespace kit {

// How many pixels `blur` spreads a shape on each side.
int BlurExtent(const Blur& blur);

// `mask` blurred, and larger by the blur's extent. Empty when memory runs out.
Mask BlurMask(const Mask& mask, const Blur& blur);

// Averages red, green and blue over 2 * radius + 1 pixels along the rows and then along the
// columns, repeating the edge pixels. The result is opaque.
void BoxBlur(Bitmap& bitmap, int radius);

}  // namespace kit
