#pragma once

#include "platform/kit/path.h"
#include "platform/kit/raster.h"

namespace kit {

// The coverage of `path`, which is in pixels, within `limit`. Without anti-aliasing each pixel is
// covered wholly or not at all.
Mask RasterizePath(const Path& path, const IntRect& limit, bool anti_alias);

// The pixels of an unbroken line, one pixel wide and not anti-aliased, along `path`.
Mask RasterizeHairline(const Path& path, const IntRect& limit);

}  // namespace kit
