/*
 * Checks the conversions between an ItemValue and the text that a user reads or types. Integers
 * are cut to the width of their type before they become text, and the way back gives either a
 * number or no value at all. Values with fewer bytes than a type needs are covered at the end.
 */
#include "gui/toolkit/items/item_value.h"

#include <gtest/gtest.h>

namespace {

using Type = ItemValueType;
constexpr auto kSigned = NumericDisplayBase::kSignedDecimal;
constexpr auto kUnsigned = NumericDisplayBase::kUnsignedDecimal;
constexpr auto kHex = NumericDisplayBase::kHexadecimal;

TEST(ItemValueTest, IntegersBecomeTextByWidthAndBase) {
  // The type's width cuts first: 0x12FF as 8 bits is 0xFF, which is -1 for kInt8. For kUint8 it is
  // 255 even with the signed base.
  const struct {
    uint64_t bits;
    Type type;
    NumericDisplayBase base;
    std::u16string text;
  } cases[] = {
      {0x12FF, Type::kInt8, kSigned, u"-1"},
      {0x12FF, Type::kUint8, kSigned, u"255"},
      {0x8000, Type::kInt16, kSigned, u"-32768"},
      {0x1'00AB'CDEF, Type::kUint32, kHex, u"ABCDEF"},
      {1ull << 63, Type::kInt64, kSigned, u"-9223372036854775808"},
      {UINT64_MAX, Type::kUint64, kUnsigned, u"18446744073709551615"},
  };
  for (const auto& [bits, type, base, text] : cases) {
    const ItemValue value = ItemValue::FromInteger(bits);
    EXPECT_EQ(GuiValueToText(value, type, base), text);
    EXPECT_EQ(GuiValueDigitCount(value, base, type), text.size());
    // Both sides are read by type, since the upper bits of 0x12FF do not survive the text.
    EXPECT_EQ(GuiReadIntegerValue(GuiTextToValue(text, type, base), type),
              GuiReadIntegerValue(value, type));
  }
  EXPECT_EQ(GuiValueToText(ItemValue::FromInteger(0), Type::kUint8, kHex), u"0");
  // Zero is a special case: its text is one character long, but its digit count is 0.
  EXPECT_EQ(GuiValueDigitCount(ItemValue::FromInteger(0), kHex, Type::kUint8), 0);
}

TEST(ItemValueTest, OtherTypesBecomeText) {
  EFI_TIME time{};
  time.Year = 2024, time.Month = 3, time.Day = 5, time.Hour = 7, time.Minute = 5, time.Second = 9;
  EXPECT_EQ(GuiValueToText(ItemValue::FromTime(time), Type::kDate), u"03/05/2024");
  EXPECT_EQ(GuiValueToText(ItemValue::FromTime(time), Type::kTime), u"07:05:09");
  EXPECT_EQ(GuiValueToText(ItemValue::FromTime(time), Type::kHourMinute), u"07:05");
  EXPECT_EQ(GuiValueToText(ItemValue::FromInteger(2), Type::kBoolean), u"1");
  EXPECT_EQ(GuiValueToText(ItemValue::FromText(u""), Type::kText), u"");
  // An absent value has no text, which differs from the empty text above.
  EXPECT_EQ(GuiValueToText(ItemValue(), Type::kText), std::nullopt);
  EXPECT_EQ(GuiValueToText(ItemValue::FromInteger(1), Type::kIdentifierList), std::nullopt);
}

TEST(ItemValueTest, TypedNumbersAreReadOrRefused) {
  // Hex text must consist of digits throughout, and empty hex is 0. Decimal reading stops at the
  // first character that is no digit: "ff" gives 0 and " +12x" gives 12. What overflows is
  // refused, as 2^64 is for kUint64 and 2^63 for kInt64.
  const struct {
    std::u16string text;
    Type type;
    NumericDisplayBase base;
    std::optional<uint64_t> number;
  } cases[] = {
      {u"fF", Type::kUint8, kHex, 255},
      {u"", Type::kUint8, kHex, 0},
      {u"1g", Type::kUint8, kHex, {}},
      {u"ff", Type::kUint8, kUnsigned, 0},
      {u" +12x", Type::kUint8, kUnsigned, 12},
      {u"\u0131", Type::kUint8, kUnsigned, 0},  // Its low byte is a '1'.
      {u"-3", Type::kInt8, kSigned, -3},
      {u"18446744073709551616", Type::kUint64, kUnsigned, {}},
      {u"9223372036854775808", Type::kInt64, kSigned, {}},
      {u"10000000000000000", Type::kUint64, kHex, {}},
      {u"1", Type::kReadOnlyText, kSigned, {}},
  };
  for (const auto& [text, type, base, number] : cases) {
    const ItemValue value = GuiTextToValue(text, type, base);
    EXPECT_EQ(value ? std::optional(value.AsInteger()) : std::nullopt, number)
        << testing::PrintToString(text);
  }
}

TEST(ItemValueTest, ShortValuesAreNotReadPastTheirEnd) {
  // Three bytes hold one whole UTF-16 unit, 0x0041, and the odd 'B' is left out of the text. As a
  // little-endian integer they give 0x420041. The seconds of an EFI_TIME lie past the end and read
  // as 0.
  const ItemValue value(Bytes{'A', 0, 'B'});
  EXPECT_EQ(value.AsText(), u"A");
  EXPECT_EQ(value.AsInteger(), 0x420041u);
  EXPECT_EQ(value.AsTime().Second, 0);
  EXPECT_EQ(value.AsIdentifiers(), std::vector<uint16_t>{'A'});
}

}  // namespace
