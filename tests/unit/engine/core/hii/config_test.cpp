/*
 * Checks the hexadecimal forms used in HII configuration strings, then the generic routines that
 * route and extract a variable through such strings. The fixture provides one PCI device, whose
 * path the headers name, and keeps the progress pointer that the routines set. The last test
 * replaces the browser by a callback that holds its configuration text in a string.
 */
#include <gtest/gtest.h>

#include "engine/core/hii/config_access.h"
#include "engine/core/hii/config_hex.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/owners.h"
#include "platform/uefi/variables.h"
#include "tests/fake/machine.h"

namespace {

constexpr EFI_GUID kGuid = "11111111-2222-3333-4444-555555555555"_guid;

TEST(ConfigHex, EachFormHasItsOwnOrderAndCase) {
  // A number: digits stop at the ampersand and the low byte comes first, so 1234 gives 34 12. An
  // odd count is filled at the top: abC is 0x0ABC.
  EXPECT_EQ(ConfigHexToBufferLE(u"1234&5"), (Bytes{0x34, 0x12}));
  EXPECT_EQ(ConfigHexToBufferLE(u"abC"), (Bytes{0xBC, 0x0A}));
  // A byte sequence keeps its order, and a single digit left at the end becomes a byte of its own,
  // 03.
  EXPECT_EQ(ConfigHexToBytes(u"12ab3"), (Bytes{0x12, 0xAB, 0x03}));
  EXPECT_EQ(ConfigHexToWideName(u"004d662f&"), u"M是");
  EXPECT_EQ(ConfigNameToHex(u"M是"), u"004d662f");
  EXPECT_EQ(ConfigBytesToHex(Bytes{0x12, 0xAB}), u"12ab");
  EXPECT_EQ(ConfigValueToHex(Bytes{0x12, 0xAB}), u"AB12");
  EXPECT_EQ(ConfigValueToHex(AsBytes(std::u16string(u"Modem"))), u"004D006F00640065006D");
}

class GenericAccess : public testing::Test {
 protected:
  GenericAccess() {
    fake::PowerOn();
    fake::AddDevice(fake::PciPath(2));
  }

  static std::u16string Header(const Bytes& path = fake::PciPath(2)) {
    return u"GUID=" + ConfigBytesToHex(AsBytes(kGuid)) + u"&NAME=" + ConfigNameToHex(u"Store") +
           u"&PATH=" + ConfigBytesToHex(path);
  }

  EFI_STATUS Route(const std::u16string& configuration) {
    return LibGenericRouteConfig(nullptr, configuration.c_str(), &progress_);
  }

  const char16_t* progress_ = nullptr;
};

TEST_F(GenericAccess, RoutingMakesAndGrowsTheVariableAndExtractingReadsItWhole) {
  // The stored bytes go from 01 02 to 01 02 00 04, the gap at offset 2 reading as zero, and then
  // to 09 02 00 04. Extraction writes the highest byte first, hence 04000209.
  EXPECT_EQ(Route(Header() + u"&OFFSET=0&WIDTH=2&VALUE=0201"), EFI_SUCCESS);
  EXPECT_EQ(Route(Header() + u"&OFFSET=3&WIDTH=1&VALUE=4"), EFI_SUCCESS);
  EXPECT_EQ(Route(Header() + u"&OFFSET=0&WIDTH=1&VALUE=9"), EFI_SUCCESS);

  const std::u16string request = Header();
  char16_t* results = nullptr;
  ASSERT_EQ(LibGenericExtractConfig(nullptr, request.c_str(), &progress_, &results), EFI_SUCCESS);
  EXPECT_EQ(PoolPtr<char16_t>(results).get(), Header() + u"&OFFSET=0&WIDTH=4&VALUE=04000209");
  EXPECT_EQ(progress_, request.c_str() + request.size());
}

TEST_F(GenericAccess, FailuresAreReported) {
  const std::u16string value = u"&OFFSET=0&WIDTH=1&VALUE=1";
  EXPECT_EQ(Route(Header(fake::PciPath(9)) + value), EFI_NOT_FOUND);
  // The node's length field says 255 bytes, but only four are there.
  EXPECT_EQ(Route(Header({1, 1, 0xFF, 0}) + value), EFI_NOT_FOUND);
  EXPECT_EQ(Route(u"GUID=11&NAME=0041&PATH=00" + value), EFI_INVALID_PARAMETER);
  fake::FailOnce(fake::Call::kSetVariable, EFI_WRITE_PROTECTED);
  EXPECT_EQ(Route(Header() + value), EFI_WRITE_PROTECTED);

  const std::u16string request = Header() + u"&Other";
  char16_t* results = nullptr;
  EXPECT_EQ(LibGenericExtractConfig(nullptr, request.c_str(), &progress_, &results),
            EFI_INVALID_PARAMETER);
  // On failure progress points at the element that was not accepted, on success at the end of the
  // request.
  EXPECT_EQ(std::u16string(progress_), u"&Other");
}

TEST_F(GenericAccess, BrowserDataIsReplacedRangeByRange) {
  static std::u16string held;  // A callback without context reaches it.
  held = u"OFFSET=0&WIDTH=1&VALUE=00&OFFSET=2&WIDTH=1&VALUE=00";
  EFI_FORM_BROWSER2_PROTOCOL browser = {};
  browser.BrowserCallback = [](auto*, size_t* size, char16_t* data, bool retrieve, auto, auto) {
    if (!retrieve) held = data;
    const size_t needed = (held.size() + 1) * sizeof(char16_t);
    // Reports the needed size in either case, so a caller can ask first and then come back with a
    // large enough buffer.
    if (std::exchange(*size, needed) < needed) return EFI_BUFFER_TOO_SMALL;
    std::memcpy(data, held.c_str(), needed);
    return EFI_SUCCESS;
  };
  EXPECT_EQ(LibBrowserSetVarData(Bytes{1, 2, 3}, kGuid, u"Store"), EFI_NOT_FOUND);
  ASSERT_EQ(InstallProtocol(&browser), EFI_SUCCESS);
  EXPECT_EQ(LibBrowserSetVarData(Bytes{1, 2, 3}, kGuid, u"Store"), EFI_SUCCESS);
  // Only ranges already present in the browser's text are rewritten. Offset 1 is in neither, so
  // the byte 2 is not sent.
  EXPECT_TRUE(held.ends_with(u"&OFFSET=0&WIDTH=1&VALUE=01&OFFSET=2&WIDTH=1&VALUE=03"));
  EXPECT_EQ(fake::PoolBlockCount(), 0u);
}

}  // namespace
