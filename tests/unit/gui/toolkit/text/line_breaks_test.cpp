/*
 * Runs one table of character pairs through TextMayBreakBetween, which answers whether a line of
 * text may be split between two neighbours. The rows go from blanks and scripts that keep words
 * whole to scripts that break between characters, and then to marks that may not start or end a
 * line.
 */
#include "gui/toolkit/text/line_breaks.h"

#include <gtest/gtest.h>

namespace {

// The order of the two characters counts: 'a' before a blank gives false, a blank before 'a' gives
// true.
struct Pair {
  char32_t before;
  char32_t after;
  bool may_break;
  const char* why;
};

TEST(LineBreaks, FollowTheRulesOfEachScript) {
  const Pair cases[] = {
      {U'a', U' ', false, "blanks stay on the line before a break"},
      {U'定', U' ', false, "after Japanese too"},
      {U' ', U'a', true, "a word after a blank"},
      {U'a', U'b', false, "inside a Latin word"},
      {U'д', U'а', false, "inside a Cyrillic word"},
      {U'부', U'팅', false, "Korean breaks only at spaces"},
      {U'ㄱ', U'ㄴ', false, "nor inside a run of Korean letters"},
      {U'設', U'定', true, "between two ideographs"},
      {U'ス', U'ト', true, "between two kana"},
      {U'１', U'２', true, "between full-width digits"},
      {U'\U00020000', U'\U00020001', true, "between ideographs outside the basic plane"},
      {U'は', U'B', true, "into a Latin name inside Japanese"},
      {U'S', U'で', true, "out of a Latin name inside Japanese"},
      {U'す', U'。', false, "before a full stop"},
      {U'定', U'、', false, "before a comma"},
      {U'中', U'，', false, "before a full-width comma"},
      {U'定', U')', false, "before a closing parenthesis"},
      {U'ト', U'）', false, "before a full-width closing parenthesis"},
      {U'ン', U'」', false, "before a closing corner bracket"},
      {U'ス', U'ー', false, "before a prolonged sound mark"},
      {U'シ', U'ャ', false, "before a small kana"},
      {U'ひ', U'っ', false, "before a small hiragana"},
      {U' ', U'）', false, "before a closing mark even after a blank"},
      {U'「', U'設', false, "after an opening corner bracket"},
      {U'（', U'注', false, "after a full-width opening parenthesis"},
      {U'【', U'重', false, "after an opening lenticular bracket"},
      {U'定', U'「', true, "before an opening mark"},
      {U'。', U'次', true, "after a full stop"},
      {U'」', U'で', true, "after a closing mark"},
  };
  for (const Pair& pair : cases) {
    // A wrong pair does not stop the loop, so one run names every failing row. The casts make the
    // stream print the code points as numbers, and std::hex stays in force for the second.
    EXPECT_EQ(TextMayBreakBetween(pair.before, pair.after), pair.may_break)
        << pair.why << ": U+" << std::hex << static_cast<uint32_t>(pair.before) << " U+"
        << static_cast<uint32_t>(pair.after);
  }
}

}  // namespace
