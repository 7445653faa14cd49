#include "gui/toolkit/controls/option_tags.h"

#include <algorithm>

#include "platform/base/text.h"

namespace {

constexpr std::u16string_view kTagStart = u"[:";
constexpr size_t kKindAt = 2;
constexpr size_t kLengthAt = 4;
constexpr size_t kLengthDigits = 2;

constexpr char16_t kColorKind = u'C';
constexpr size_t kTextColorAt = 7;
constexpr size_t kSecondColorAt = 16;
constexpr size_t kColorDigits = 8;
constexpr size_t kColoredTextAt = 25;

constexpr size_t kMarkedListSize = 3;
constexpr char16_t kNormalKind = u'N';
constexpr size_t kColorLetterAt = 7;
constexpr char16_t kRedLetter = u'R';
constexpr size_t kMarkerEndAt = 12;
constexpr size_t kMaxMarkerText = 128;
constexpr uint32_t kRed = 0xFFFF0037;
constexpr uint32_t kWhite = 0xFFFFFFFF;

// Anything but a digit or an upper-case hexadecimal letter counts as 0.
uint32_t ReadHex(std::u16string_view digits) {
  uint32_t value = 0;
  for (const char16_t c : digits) {
    const int digit = c == ToAsciiUpper(c) ? HexDigitValue(c) : 0;
    value = value << 4 | static_cast<uint32_t>(std::max(digit, 0));
  }
  return value;
}

size_t ShownLength(std::u16string_view text) {
  return ReadHex(text.substr(kLengthAt, kLengthDigits));
}

}  // namespace

std::optional<ColoredOptionText> GuiParseColoredOptionText(std::u16string_view text) {
  if (text.size() < kColoredTextAt || !text.starts_with(kTagStart) || text[kKindAt] != kColorKind) {
    return std::nullopt;
  }
  return ColoredOptionText{
      .text = text.substr(kColoredTextAt, ShownLength(text)),
      .text_color = ReadHex(text.substr(kTextColorAt, kColorDigits)),
      .second_color = ReadHex(text.substr(kSecondColorAt, kColorDigits)),
  };
}

bool GuiIsTaggedOptionText(std::u16string_view text) {
  return text.size() > kMarkerEndAt && text.starts_with(kTagStart) && text[kMarkerEndAt] == u']';
}

std::optional<OptionMarker> FindOptionMarker(const ItemOptionList& list) {
  if (list.options.size() != kMarkedListSize) return std::nullopt;
  const std::u16string_view text = list.options.back().text;
  if (!GuiIsTaggedOptionText(text)) return std::nullopt;
  return OptionMarker{
      .text = text.substr(kMarkerEndAt + 1, std::min(ShownLength(text), kMaxMarkerText)),
      .color = text[kColorLetterAt] == kRedLetter ? kRed : kWhite,
      .is_status = text[kKindAt] != kNormalKind,
  };
}
