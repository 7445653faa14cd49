#include "gui/toolkit/text/text_layout.h"

#include "engine/core/screen/colour_escape.h"
#include "gui/toolkit/text/line_breaks.h"
#include "platform/kit/canvas.h"
#include "platform/kit/typeface.h"

namespace {

using Format = CTextLayout::Format;
using Mode = CTextLayout::Mode;

// The colours that an escape selects by its second number.
constexpr uint32_t kFirstColourNumber = 30;
constexpr kit::Color TextColourTable[] = {
    0xff000000, 0xffff0037, 0xff178918, 0xfffff100, 0xff5bebe5, 0xfff421cc, 0xff08e0e0, 0xff9e9e9e,
    0xff101010, 0xff1010ff, 0xff10ff10, 0xff10ffff, 0xffff1010, 0xffff10f0, 0xffffff10, 0xffffffff,
};

std::optional<kit::Color> ColourOf(const ColourEscape& escape) {
  if (escape.separators < 2) return std::nullopt;
  const uint32_t row = escape.numbers[1].value_or(0) - kFirstColourNumber;
  return TextColourTable[row < std::size(TextColourTable) ? row : 0];
}

// The blanks that `text` starts with, as far as its first line feed.
size_t CountBlanksOnLine(std::u16string_view text) {
  size_t count = 0;
  while (count < text.size() && TextIsBlank(text[count])) {
    if (text[count++] == u'\n') break;
  }
  return count;
}

// Whether a line that starts at `text`, after a break at blanks, would start with a closing mark.
bool StartsWithClosingMark(std::u16string_view text) {
  return !text.empty() && TextMayNotStartLine(kit::TakeCharacter(text));
}

std::u16string_view TrimTrailingBlanks(std::u16string_view text) {
  while (!text.empty() && TextIsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool IsOneLine(Mode mode) {
  return mode == Mode::kOneLineAtWord || mode == Mode::kOneLineAtCharacter;
}

using LineBreaker = size_t (*)(std::u16string_view, const kit::Paint&, float);

int CountLines(std::u16string_view text, const kit::Paint& paint, float width,
               LineBreaker breaker) {
  int lines = 0;
  do {
    text.remove_prefix(breaker(text, paint, width));
    ++lines;
  } while (!text.empty());
  return lines;
}

float LineAdvance(const Format& format, const kit::Paint& paint) {
  return paint.text_size * format.line_spacing_factor + format.line_spacing_extra;
}

float BlockTop(const Format& format, float block_height) {
  switch (format.vertical_align) {
    case TextVerticalAlign::kCenter:
      return format.box.top + (format.box.Height() - block_height) / 2;
    case TextVerticalAlign::kBottom:
      return format.box.bottom - block_height;
    case TextVerticalAlign::kTop:
      break;
  }
  return format.box.top;
}

float LineLeft(const Format& format, std::u16string_view line, const kit::Paint& paint) {
  const auto width = [&] { return static_cast<float>(TextMeasureWidth(line, paint)); };
  switch (format.horizontal_align) {
    case TextHorizontalAlign::kCenter:
      // The frame's middle is taken on a whole pixel.
      // NOLINTNEXTLINE(bugprone-integer-division)
      return format.frame.left + static_cast<float>(static_cast<int>(format.frame.Width()) / 2) -
             width() / 2;
    case TextHorizontalAlign::kRight:
      return format.frame.right - width();
    case TextHorizontalAlign::kLeft:
      break;
  }
  return format.box.left;
}

}  // namespace

int TextMeasureWidth(std::u16string_view text, const kit::Paint& paint) {
  int width = 0;
  while (!text.empty()) width += kit::CharacterAdvance(kit::TakeCharacter(text), paint);
  return width;
}

size_t TextFitCount(std::u16string_view text, const kit::Paint& paint, float width) {
  std::u16string_view rest = text;
  for (int sum = 0; !rest.empty();) {
    sum += kit::CharacterAdvance(kit::TakeCharacter(rest), paint);
    if (static_cast<float>(sum) >= width) break;
  }
  return text.size() - rest.size();
}

size_t TextBreakLine(std::u16string_view text, const kit::Paint& paint, float width) {
  const int limit = static_cast<int>(width);
  int sum = 0;
  size_t last_break = 0;  // The latest place after the line's start where it may end.
  size_t last_start = 0;  // The latest place after the line's start where a line may begin.
  char32_t previous = 0;
  for (std::u16string_view rest = text; !rest.empty();) {
    const size_t start = text.size() - rest.size();
    const char32_t character = kit::TakeCharacter(rest);
    const size_t end = text.size() - rest.size();
    if (character == U'\n') return end;
    if (start > 0 && TextMayBreakBetween(previous, character)) last_break = start;
    if (start > 0 && !TextMayNotStartLine(character)) last_start = start;
    sum += kit::CharacterAdvance(character, paint);
    if (sum > limit) {
      if (TextIsBlank(character)) {
        // The blanks hang past the edge, unless what follows them may not begin a line.
        const size_t after = end + CountBlanksOnLine(rest);
        const bool at_line_feed = text[after - 1] == u'\n';
        if (last_break == 0 || at_line_feed || !StartsWithClosingMark(text.substr(after)))
          return after;
        return last_break;
      }
      if (last_break > 0) return last_break;
      // A word too long for the line is cut where it leaves the box, though not before a mark
      // that must stay with the character before it.
      if (last_start > 0) return last_start;
      return start > 0 ? start : end;
    }
    previous = character;
  }
  return text.size();
}

void CTextLayout::SetText(std::u16string_view text) {
  stripped_.clear();
  colour_changes_.clear();
  while (!text.empty()) {
    if (const std::optional<ColourEscape> escape = ParseAnsiColourEscape(text)) {
      if (const auto colour = ColourOf(*escape))
        colour_changes_.push_back({stripped_.size(), *colour});
      text.remove_prefix(escape->length);
    } else {
      stripped_.push_back(text.front());
      text.remove_prefix(1);
    }
  }
}

float CTextLayout::GetTextHeight(const Format& format, const kit::Paint& paint) const {
  if (format.box.Width() <= 0) return 0;
  const LineBreaker breaker = format.mode == Mode::kWrapAtCharacters ? TextFitCount : TextBreakLine;
  return static_cast<float>(CountLines(stripped_, paint, format.box.Width(), breaker)) *
         LineAdvance(format, paint);
}

std::vector<CTextLayout::PlacedCharacter> CTextLayout::Place(const Format& format,
                                                             const kit::Paint& paint) const {
  std::vector<PlacedCharacter> placed;
  if (format.box.Width() <= 0 || stripped_.empty()) return placed;
  const bool at_words = format.mode == Mode::kOneLineAtWord || format.mode == Mode::kWrapAtWords;
  const LineBreaker breaker = at_words ? TextBreakLine : TextFitCount;
  const float advance = LineAdvance(format, paint);
  const float ascent = kit::GetFontMetrics(paint).ascent;
  float top = BlockTop(format, IsOneLine(format.mode) ? advance : GetTextHeight(format, paint));

  std::u16string_view rest = stripped_;
  size_t line_number = 0;
  do {
    std::u16string_view line = rest.substr(0, breaker(rest, paint, format.box.Width()));
    rest.remove_prefix(line.size());
    if (!rest.empty()) line = TrimTrailingBlanks(line);

    for (kit::Point pen{LineLeft(format, line, paint), top - ascent}; !line.empty();) {
      const auto position = static_cast<size_t>(line.data() - stripped_.data());
      const char32_t character = kit::TakeCharacter(line);
      placed.push_back({position, line_number, character, pen});
      pen.x += static_cast<float>(kit::CharacterAdvance(character, paint));
    }
    top += advance;
    ++line_number;
  } while (!IsOneLine(format.mode) && !rest.empty() && top < format.box.bottom);
  return placed;
}

void CTextLayout::Draw(kit::Canvas& canvas, const Format& format, kit::Paint paint,
                       Escapes escapes) const {
  std::span<const ColourChange> changes;
  if (escapes == Escapes::kApply) changes = colour_changes_;
  for (const PlacedCharacter& placed : Place(format, paint)) {
    for (; !changes.empty() && changes.front().position <= placed.position;
         changes = changes.subspan(1)) {
      paint.color = changes.front().colour;
    }
    if (!TextIsBlank(placed.character)) canvas.DrawCharacter(placed.character, placed.pen, paint);
  }
}
