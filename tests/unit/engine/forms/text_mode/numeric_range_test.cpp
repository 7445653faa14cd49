#include <gtest/gtest.h>

#include <optional>

#include "engine/forms/text_mode/controls/numeric_range.h"

namespace {

// A question's limits are its opcode's bytes: -20 in one byte is 0xEC.
constexpr NumericRange kOffset = {
    .width = 1, .base = NumberBase::kSignedDecimal, .minimum = 0xEC, .maximum = 10, .step = 5};
constexpr NumericRange kPercent = {
    .width = 1, .base = NumberBase::kDecimal, .minimum = 10, .maximum = 200, .step = 10};
constexpr NumericRange kAddress = {
    .width = 2, .base = NumberBase::kHexadecimal, .minimum = 0x2E8, .maximum = 0x3F8, .step = 8};
constexpr NumericRange kWideSigned = {
    .width = 8, .base = NumberBase::kSignedDecimal, .minimum = 0, .maximum = INT64_MAX, .step = 1};

TEST(NumericRange, SignedValuesAreClampedAndCheckedAsSigned) {
  EXPECT_EQ(kOffset.Clamp(0xF6), 0xF6u) << "-10 lies within -20..10";
  EXPECT_EQ(kOffset.Clamp(0xE0), 0xECu) << "-32 is below -20";
  EXPECT_EQ(kOffset.Clamp(0x7F), 10u) << "127 is above 10";
  EXPECT_FALSE(kOffset.NumericIsOutOfRange(0xEC));
  EXPECT_TRUE(kOffset.NumericIsOutOfRange(0xEB));
  EXPECT_TRUE(kOffset.NumericIsOutOfRange(11));
  // Unsigned, 0xF6 would be far above the maximum.
  EXPECT_TRUE(kPercent.NumericIsOutOfRange(0xF6));
  EXPECT_EQ(kPercent.Clamp(0xF6), 200u);
}

TEST(NumericRange, StepsStopShortOfEitherLimit) {
  struct Case {
    const NumericRange& range;
    uint64_t value;
    bool up;
    uint64_t expected;
  };
  const Case cases[] = {
      {kOffset, 0xF6, false, 0xF1},                              // -10 - 5 = -15, kept in one byte
      {kOffset, 0xEE, false, 0xEE},                              // -18 - 5 would pass -20
      {kOffset, 0xEC, false, 0xEC},   {kOffset, 0xFE, true, 3},  // -2 + 5 crosses zero
      {kOffset, 6, true, 6},                                     // 11 would pass 10
      {kPercent, 190, true, 200},     {kPercent, 200, true, 200},
      {kAddress, 0x3F0, true, 0x3F8}, {kAddress, 0x2EC, false, 0x2EC},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.range.Step(c.value, c.up), c.expected)
        << std::hex << c.value << (c.up ? " up" : " down");
  }
}

TEST(NumericRange, ShowsValuesInTheQuestionsBase) {
  EXPECT_EQ(kOffset.NumericFormatValue(0xFF), u"-1");
  EXPECT_EQ(kOffset.NumericFormatValue(0xEC), u"-20");
  EXPECT_EQ(kPercent.NumericFormatValue(0xFF), u"255");
  EXPECT_EQ(kAddress.NumericFormatValue(0x3F8), u"3f8");
  EXPECT_EQ(kWideSigned.NumericFormatValue(3'000'000'000), u"3000000000");
}

TEST(NumericRange, ARangeIsCheckedBeforeTheValueIsCutToItsWidth) {
  struct Case {
    const NumericRange& range;
    std::u16string_view text;
    std::optional<uint64_t> expected;
  };
  const Case cases[] = {
      {kOffset, u"-5", 0xFB},
      {kOffset, u"+7", 7},
      {kOffset, u"-", 0xEC},  // A lone sign is the minimum, as an empty field is.
      {kOffset, u"", 0xEC},
      {kOffset, u"-21", std::nullopt},
      {kOffset, u"236", std::nullopt},  // 0xEC, read as a number that one byte cannot hold
      {kOffset, u"12a", std::nullopt},
      {kPercent, u"100", 100},
      {kPercent, u"266", std::nullopt},  // Cut to one byte, 266 would pass for 10.
      {kAddress, u"3f0", 0x3F0},
      {kAddress, u"3F8", 0x3F8},
      {kAddress, u"102F0", std::nullopt},  // Cut to two bytes, 0x2F0.
      {kAddress, u"3g0", std::nullopt},
      {kWideSigned, u"3000000000", 3'000'000'000},
      {kWideSigned, u"-1", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.range.Parse(c.text), c.expected) << std::string(c.text.begin(), c.text.end());
  }
}

}  // namespace
