#include "gui/toolkit/text/line_breaks.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace {

// In code-point order, for the search by halves.
constexpr std::u32string_view kNoLineStart =
    U"!),.:;?]}»"                             // Latin
    U"’”‥…›‼⁇⁈⁉"                              // general punctuation
    U"、。々〉》」』】〕〗〙〛〜〞〟〻"       // CJK closing marks and iteration mark
    U"ぁぃぅぇぉっゃゅょゎゕゖ゛゜ゝゞ"       // small hiragana, sound and iteration marks
    U"゠ァィゥェォッャュョヮヵヶ・ーヽヾ"     // small katakana, middle dot, prolonged sound mark
    U"ㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"       // more small katakana
    U"！），．：；？］｝｠｡｣､･ｧｨｩｪｫｬｭｮｯｰﾞﾟ";  // full-width and half-width forms

constexpr std::u32string_view kNoLineEnd =
    U"([{«‘‚“„‹"             // Latin
    U"〈《「『【〔〖〘〚〝"  // CJK
    U"（［｛｟｢";            // full-width and half-width forms

static_assert(std::is_sorted(kNoLineStart.begin(), kNoLineStart.end()));
static_assert(std::is_sorted(kNoLineEnd.begin(), kNoLineEnd.end()));

struct Range {
  char32_t first;
  char32_t last;
};

// Runs of these break between any two characters.
constexpr Range kIdeographic[] = {
    {0x2e80, 0x2fff},    // radicals and ideographic description
    {0x3000, 0x30ff},    // CJK symbols and punctuation, hiragana, katakana
    {0x3100, 0x312f},    // bopomofo
    {0x3190, 0x33ff},    // kanbun, strokes, small katakana, enclosed and squared forms
    {0x3400, 0x4dbf},    // extension A
    {0x4e00, 0x9fff},    // unified ideographs
    {0xf900, 0xfaff},    // compatibility ideographs
    {0xfe30, 0xfe4f},    // compatibility forms
    {0xff00, 0xff9f},    // full-width forms and half-width katakana
    {0xffe0, 0xffe6},    // full-width signs
    {0x1b000, 0x1b16f},  // kana supplement
    {0x20000, 0x3ffff},  // supplementary ideographs
};

bool Contains(std::u32string_view sorted, char32_t character) {
  return std::binary_search(sorted.begin(), sorted.end(), character);
}

bool IsIdeographic(char32_t character) {
  return std::any_of(std::begin(kIdeographic), std::end(kIdeographic), [&](const Range& range) {
    return range.first <= character && character <= range.last;
  });
}

}  // namespace

bool TextMayNotStartLine(char32_t character) { return Contains(kNoLineStart, character); }

bool TextMayNotEndLine(char32_t character) { return Contains(kNoLineEnd, character); }

bool TextMayBreakBetween(char32_t before, char32_t after) {
  if (TextIsBlank(after) || TextMayNotStartLine(after) || TextMayNotEndLine(before)) return false;
  return TextIsBlank(before) || IsIdeographic(before) || IsIdeographic(after);
}
