// Where a line of text may end, by the rules of the scripts that the setup's languages are written
// in.
#pragma once

// Latin, Cyrillic and Korean text breaks only where a blank is followed by a word. Chinese and
// Japanese text breaks between any two of its characters, and on either side of a run of them
// that stands inside other text. Wherever a break would fall, a closing mark, a small kana or a
// prolonged sound mark is never the first character of a line, nor an opening mark the last.
// Blanks stay at the end of the line before a break.
bool TextMayBreakBetween(char32_t before, char32_t after);

// A closing mark and the like, which must not begin a line.
bool TextMayNotStartLine(char32_t character);

// An opening mark, which must not end a line.
bool TextMayNotEndLine(char32_t character);

// A control character or the space: what the layout keeps at the end of a line and never draws.
constexpr bool TextIsBlank(char32_t character) { return character != 0 && character <= U' '; }
