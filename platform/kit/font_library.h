#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

namespace kit {

// FreeType's coordinates count this many units to the pixel.
inline constexpr int kFreeTypeUnitsPerPixel = 64;

// The one FreeType instance, which rasterises glyphs and paths. Null when it cannot be created.
FT_Library FontLibrary();

}  // namespace kit
