#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/kit/paint.h"
#include "platform/kit/raster.h"

namespace kit {

// In pixels, relative to the baseline.
struct FontMetrics {
  float ascent = 0;  // Negative: above the baseline.
  float descent = 0;
  float leading = 0;
};

struct Glyph {
  int advance = 0;  // Whole pixels, so that a text measures the same in one run or in pieces.
  Mask image;       // Relative to the pen position.
};

// A TrueType font with a cache of the glyphs drawn so far.
class Typeface {
 public:
  // Null when `data` is no scalable font.
  static std::unique_ptr<Typeface> FromData(std::vector<uint8_t> data);
  ~Typeface();

  bool HasCharacter(char32_t character) const;
  FontMetrics Metrics(float text_size) const;
  // The reference holds until the next call on this typeface.
  const Glyph& FindGlyph(char32_t character, float text_size) const;
  // Rendered afresh under the rotation and scale of `transform`.
  Mask RenderTransformed(char32_t character, float text_size, const Matrix& transform) const;

  void PurgeGlyphCache() const;

 private:
  struct Engine;

  explicit Typeface(std::unique_ptr<Engine> engine);

  std::unique_ptr<Engine> engine_;
};

// Takes the first character off `text`, which is not empty. A surrogate pair is one character.
char32_t TakeCharacter(std::u16string_view& text);

// Measurements in the paint's typeface and text size.
FontMetrics GetFontMetrics(const Paint& paint);
int CharacterAdvance(char32_t character, const Paint& paint);

}  // namespace kit
