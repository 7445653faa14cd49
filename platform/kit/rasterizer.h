#pragma once

#include <functional>

#include "platform/kit/path.h"
#include "platform/kit/raster.h"

namespace kit {

// Receives `count` pixels of equal coverage from (x, y) to the right.
using SpanSink = std::function<void(int x, int y, int count, uint8_t coverage)>;

// The coverage of `path`, which is in pixels, within `limit`: as spans, or as a mask. Without
// anti-aliasing each pixel is covered wholly or not at all.
void ScanPath(const Path& path, const IntRect& limit, bool anti_alias, const SpanSink& sink);
Mask RasterizePath(const Path& path, const IntRect& limit, bool anti_alias);

// The pixels of an unbroken line, one pixel wide and not anti-aliased, along `path`.
Mask RasterizeHairline(const Path& path, const IntRect& limit);

}  // namespace kit
