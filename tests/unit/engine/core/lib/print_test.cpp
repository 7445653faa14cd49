#include "engine/core/lib/print.h"

#include <gmock/gmock.h>

#include "engine/core/lib/status_code.h"
#include "engine/core/lib/wide_string.h"
#include "platform/base/text.h"
#include "platform/uefi/variables.h"
#include "tests/fake/machine.h"

namespace {

TEST(Print, Conversions) {
  const std::pair<std::u16string, std::string> kCases[] = {
      {LibFormat(u"%04x %X %x", 0x1A, 0x1A, -1), "001a 1A ffffffff"},
      {LibFormat(u"%d|%5d|%04i|%*d", -5, 42, -5, 3, 7), "-5|   42|-005|  7"},
      {LibFormat(u"%x %lx %ld", 1ull << 32, 1ull << 32, INT64_MIN),
       "0 100000000 -9223372036854775808"},
      {LibFormat(u"%9s %a %S %c", u"wide", "ascii", std::string("too"), u'!'), "wide ascii too !"},
      {LibFormat(u"%g", kGlobalVariableGuid), "8be4df61-93ca-11d2-aa0d-00e098032b8c"},
      {LibFormat(u"%G", kGlobalVariableGuid), "8BE4DF61-93CA-11D2-AA0D-00E098032B8C"},
      {LibFormat(u"%r %r", EFI_SUCCESS, EFI_INVALID_LANGUAGE), "EFI_SUCCESS EFI_INVALID_LANGUAGE"},
      {LibFormat(u"%r", (1ull << 61) | 1), "EFI_WARN_INTERRUPT_SOURCE_QUIESCED"},
      {LibFormat(u"%r", (3ull << 62) | 1), "EFI_DBE_EOF"},
      {LibFormat(u"%r", kEfiErrorBit | 100), "Status Code(64)"},
      {LibFormat(u"100%% %q %"), "100% q "},
      {LibFormat(u"[%s][%g][%d][%s]", 5, 6), "[][][0][]"},  // A format that does not fit.
  };
  for (const auto& [text, expected] : kCases) EXPECT_EQ(Narrow(text), expected);
}

TEST(Print, StaysWithinItsBuffer) {
  char16_t buffer[] = u"xxxxxxx";
  EXPECT_EQ(LibSPrintN(buffer, 5, u"%d", 123456), 4);
  EXPECT_EQ(std::u16string(buffer, 6), std::u16string(u"1234\0x", 6));
  EXPECT_EQ(LibSPrintN(buffer, 1, u"%d", 1), 0);
  EXPECT_EQ(LibSPrint(nullptr, u""), -1);
}

TEST(DebugPrint, CutsALongTraceAndSaysSo) {
  fake::PowerOn();
  EXPECT_EQ(StatusCodeDebugPrint(DebugLevel::kInfo, "%a=%04d\n", "port", 80), EFI_SUCCESS);
  StatusCodeDebugPrint(DebugLevel::kInfo, "%a", std::string(3000, 'x'));
  EXPECT_EQ(fake::StatusCodes()[0].text, "port=0080\n");
  EXPECT_EQ(fake::StatusCodes()[0].value, 0x3000000u);
  EXPECT_EQ(fake::StatusCodes()[1].text.size(), 2007u);
  EXPECT_THAT(fake::DebugLog(), testing::EndsWith("x... DEBUG BUFFER OVERFLOW!!!\n"));
}

TEST(StrToNumberBase, StopsAtTheFirstForeignCharacter) {
  EXPECT_EQ(StrToNumberBase(u"12ab", NumberBase::kDecimal), 12u);
  EXPECT_EQ(StrToNumberBase(u"12aBg", NumberBase::kHexadecimal), 0x12ABu);
  EXPECT_EQ(StrToNumberBase(u"-12", NumberBase::kDecimal), 0u);
  EXPECT_EQ(static_cast<int64_t>(StrToNumberBase(u"-12", NumberBase::kSignedDecimal)), -12);
  EXPECT_EQ(StrToNumberBase(u"12", NumberBase{8}), 0u);
}

}  // namespace
