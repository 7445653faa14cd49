// Measuring, breaking and drawing the text of a label.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kit/color.h"
#include "platform/kit/geometry.h"
#include "platform/kit/paint.h"

namespace kit {
class Canvas;
}

enum class TextVerticalAlign : uint32_t { kTop = 0, kCenter = 1, kBottom = 2 };
enum class TextHorizontalAlign : uint32_t { kLeft = 0, kCenter = 1, kRight = 2 };

// In whole pixels.
int TextMeasureWidth(std::u16string_view text, const kit::Paint& paint);

// The UTF-16 units up to and including the character that reaches `width`.
size_t TextFitCount(std::u16string_view text, const kit::Paint& paint, float width);

// The UTF-16 units of the first line when `text` is wrapped at words. The blanks at the break and
// a line feed stay on the line.
size_t TextBreakLine(std::u16string_view text, const kit::Paint& paint, float width);

class CTextLayout {
 public:
  enum class Mode : uint8_t {
    kOneLineAtWord = 0,
    kWrapAtWords = 1,
    kOneLineAtCharacter = 2,
    kWrapAtCharacters = 3,
  };

  struct Format {
    kit::Rect box;
    Mode mode = Mode::kWrapAtWords;
    TextVerticalAlign vertical_align = TextVerticalAlign::kTop;
    TextHorizontalAlign horizontal_align = TextHorizontalAlign::kLeft;
    // What centred and right-aligned lines refer to; indents and padding do not move them.
    kit::Rect frame;
    float line_spacing_factor = 1;
    float line_spacing_extra = 0;
  };

  // Keeps a copy without the colour escapes, and the colours that they select.
  void SetText(std::u16string_view text);
  std::u16string_view GetStrippedText() const { return stripped_; }

  // Counts wrapped lines in the one-line modes too.
  float GetTextHeight(const Format& format, const kit::Paint& paint) const;

  // A character where Draw puts it: its place in the stripped text, the line that it is on and its
  // pen position on the baseline. Blanks are placed too; the blanks that end a wrapped line are
  // not.
  struct PlacedCharacter {
    size_t position;
    size_t line;
    char32_t character;
    kit::Point pen;
  };
  // The characters that Draw draws, in order; a character that is not among them is not shown.
  std::vector<PlacedCharacter> Place(const Format& format, const kit::Paint& paint) const;

  enum class Escapes { kApply, kIgnore };
  void Draw(kit::Canvas& canvas, const Format& format, kit::Paint paint,
            Escapes escapes = Escapes::kApply) const;

 private:
  struct ColourChange {
    size_t position;  // In the stripped text.
    kit::Color colour;
  };

  std::u16string stripped_;
  std::vector<ColourChange> colour_changes_;
};
