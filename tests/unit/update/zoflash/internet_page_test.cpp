#include "platform/uefi/handles.h"
#include "platform/vendor/board_variables.h"
#include "tests/fake/clock.h"
#include "tests/fake/console.h"
#include "tests/fake/inspect.h"
#include "tests/fake/network.h"
#include "tests/support/setup_rig.h"
#include "update/zoflash/internet_link.h"

namespace {

using Octets = std::array<uint16_t, kZoFlashOctets>;

// The tool's page for the update over the internet, on a board whose network stack is on but that
// has no network card: every connection attempt ends in its message.
class InternetPage : public SetupRig {
 protected:
  void SetUp() override {
    BringUpBoard();
    NetworkStackVariable stack{};
    stack.enabled = 1;
    ASSERT_EQ(WriteVariable(NetworkStackVariable::kName, NetworkStackVariable::kGuid,
                            NetworkStackVariable::kAttributes, AsBytes(stack)),
              EFI_SUCCESS);
    ASSERT_EQ(StartDriver(), EFI_SUCCESS);
    EnterSetup();
    OpenTab(u"Tool");
    Activate(u"ZO Flash");
    PressButtonNamed(u"via Internet");
    PressButtonNamed(u"Next");
    ASSERT_TRUE(Shows(u"Please select the Internet connection type."));
  }

  // The focus starts on "DHCP"; a type is chosen by a second press.
  void ChooseType(int rows_down, Text group_prompt) {
    Press(keys::kDown, rows_down);
    Press(keys::kEnter, 2);
    ASSERT_TRUE(Shows(group_prompt));
  }

  // What the page's fields filled.
  static TypedOctets& Fields() { return ZoFlashLink().Entries().ZoFlashTypedOctets; }

  static Octets Typed(ZoFlashAddress address) {
    Octets octets;
    std::ranges::copy(Fields()[address], octets.begin());
    return octets;
  }
};

TEST_F(InternetPage, FixedAddressesAreTypedFieldByFieldAndAFailedLinkSaysSo) {
  ChooseType(2, u"Please enter the following addresses:");
  // Tab and the arrows both walk the sixteen fields; a typed octet is kept when the focus leaves.
  const std::u16string_view typed[] = {u"10", u"0", u"2", u"15", u"255", u"255", u"255", u"0",
                                       u"10", u"0", u"2", u"2",  u"10",  u"0",   u"2",   u"3"};
  for (size_t field = 0; field < std::size(typed); ++field) {
    Type(typed[field]);
    Press(field % 2 == 0 ? keys::kTab : keys::kRight);
  }
  SaveScreenshot("zo_flash_internet_fixed_addresses");
  EXPECT_EQ(Typed(kTypedIp), (Octets{10, 0, 2, 15}));
  EXPECT_EQ(Typed(kTypedMask), (Octets{255, 255, 255, 0}));
  EXPECT_EQ(Typed(kTypedGateway), (Octets{10, 0, 2, 2}));
  EXPECT_EQ(Typed(kTypedDns), (Octets{10, 0, 2, 3}));

  // The last Right went on to "Back"; the next field is "OK".
  Press(keys::kRight);
  Press(keys::kEnter);
  EXPECT_TRUE(Shows(u"Connection Failed."));
  EXPECT_TRUE(Shows(u"Please check your network connection and try again."));
  PressButtonNamed(u"OK");
  EXPECT_TRUE(Shows(u"VORN ZO Flash 3 Utility v03.00"));
  EXPECT_TRUE(Shows(u"Internet (Offline)"));
  EXPECT_FALSE(HasReset());
}

// With a card and a server behind it: an address that is none goes no further than the page.
class TypedAddresses : public InternetPage, public testing::WithParamInterface<bool> {};

TEST_P(TypedAddresses, OneThatIsNoAddressIsRefusedBeforeTheNetworkIsAsked) {
  const bool valid = GetParam();
  fake::Network& network = fake::AddNetwork();
  ASSERT_EQ(InstallProtocol<void>(network.card, nullptr, kIp4ConfigProtocolGuid), EFI_SUCCESS);
  ChooseType(2, u"Please enter the following addresses:");
  const std::u16string_view typed[] = {u"10", u"0", u"2", u"15", u"255", u"255", u"255", u"0",
                                       u"10", u"0", u"2", u"2",  u"10",  u"0",   u"2",   u"3"};
  for (const std::u16string_view octet : typed) {
    Type(octet);
    Press(keys::kRight);
  }
  // The fields take no octet above 255, but the octets that they fill are wider.
  if (!valid) Fields()[kTypedDns][3] = 256;
  Press(keys::kRight);  // From "Back" to "OK".
  Press(keys::kEnter);
  if (valid) {
    EXPECT_FALSE(network.requests.empty()) << "the rig reaches the server";
    return;
  }
  EXPECT_TRUE(Shows(u"Connection Failed."));
  EXPECT_TRUE(Shows(u"Please check your network connection and try again."));
  EXPECT_TRUE(network.requests.empty());
  EXPECT_THAT(fake::DebugLog(), testing::Not(testing::HasSubstr("DNS")));
}

INSTANTIATE_TEST_SUITE_P(InternetPage, TypedAddresses, testing::Bool(),
                         [](const auto& info) { return info.param ? "Valid" : "NoAddress"; });

// A server that sends its header a byte a second: the page gives it up when the header is due,
// 15 s after the request, or as soon as the user presses Esc; either way the connection is ended.
// A key other than Esc meanwhile is not acted on, neither during the wait nor after it.
class StallingServer : public InternetPage, public testing::WithParamInterface<bool> {};

TEST_P(StallingServer, IsGivenUpWhenTheHeaderIsDueOrOnEsc) {
  const bool escape = GetParam();
  fake::Network& network = fake::AddNetwork();
  network.drip_bytes = 1;
  network.drip_ms = 1000;
  constexpr uint64_t kEscapeAfterMs = 3000;
  if (escape) {
    fake::AfterMs(kEscapeAfterMs, [] { fake::Keyboard().Press(SCAN_ESC); });
  } else {
    // Twice Enter, as on "DHCP", would connect once more.
    for (const uint64_t at : {kEscapeAfterMs, 2 * kEscapeAfterMs})
      fake::AfterMs(at, [] { fake::Keyboard().PressChar(u'\r'); });
  }
  const uint64_t start = fake::NowMs();
  Press(keys::kEnter, 2);  // DHCP, chosen and confirmed.
  const uint64_t took = fake::NowMs() - start;
  // One lease, one request: nothing was started anew while the first waited.
  const std::string log = fake::DebugLog();
  EXPECT_EQ(log.find("Cable_Init"), log.rfind("Cable_Init"));
  EXPECT_EQ(network.requests.size(), 1u);
  EXPECT_TRUE(Shows(escape ? u"Cancelled." : u"File not found!"));
  EXPECT_TRUE(Shows(escape ? u"The connection to the update server was closed."
                           : u"Please check your connection and try again."));
  SaveScreenshot(escape ? "zo_flash_internet_stall_cancelled" : "zo_flash_internet_stall_failed");
  EXPECT_GE(took, escape ? kEscapeAfterMs : 15'000);
  EXPECT_LE(took, escape ? kEscapeAfterMs + 1'000 : 17'000);
  EXPECT_FALSE(ZoFlashLink().Connected());
  // The Esc went to the wait alone: the page still shows its message, and OK leaves it.
  PressButtonNamed(u"OK");
  EXPECT_TRUE(Shows(u"Internet (Offline)"));
  EXPECT_FALSE(HasReset());
}

INSTANTIATE_TEST_SUITE_P(InternetPage, StallingServer, testing::Bool(),
                         [](const auto& info) { return info.param ? "Esc" : "Deadline"; });

TEST_F(InternetPage, AnOctetOutOfItsRangeIsRefusedAndTheFieldKeepsItsValue) {
  ChooseType(2, u"Please enter the following addresses:");
  Type(u"230");  // Beyond the last unicast first octet, 223.
  Press(keys::kTab);
  EXPECT_TRUE(Shows(u"Invalid Input Range"));
  SaveScreenshot("zo_flash_internet_octet_range");
  PressButtonNamed(u"Ok");
  EXPECT_EQ(Typed(kTypedIp)[0], 0);
  // The focus went on; the mask's first octet, three fields further, may be 255.
  Press(keys::kDown, 3);
  Type(u"255");
  Press(keys::kDown);
  EXPECT_FALSE(Shows(u"Invalid Input Range"));
  EXPECT_EQ(Typed(kTypedMask)[0], 255);
}

TEST_F(InternetPage, BackReturnsToTheTypesAndPppoeAsksForTheAccount) {
  ChooseType(2, u"Please enter the following addresses:");
  PressButtonNamed(u"Back");
  ASSERT_TRUE(Shows(u"Please select the Internet connection type."));
  ChooseType(1, u"Please enter your PPPoE account and password");
  Type(u"me");
  Press(keys::kDown);
  Type(u"secret");
  PressButtonNamed(u"OK");
  EXPECT_TRUE(Shows(u"Connection Failed."));
  EXPECT_THAT(fake::DebugLog(), testing::Not(testing::HasSubstr("secret")));
}

TEST_F(InternetPage, TheMessageOfAnOctetOutOfRangeReturnsToItsField) {
  ChooseType(2, u"Please enter the following addresses:");
  Press(keys::kDown);
  Type(u"300");
  Press(keys::kEnter);
  ASSERT_TRUE(Shows(u"Invalid Input Range"));
  PressButtonNamed(u"Ok");
  Type(u"7");
  Press(keys::kEnter);
  EXPECT_EQ(Typed(kTypedIp)[1], 7);
}

TEST_F(InternetPage, ThePppoePasswordIsTakenWholeOnEnter) {
  ChooseType(1, u"Please enter your PPPoE account and password");
  Press(keys::kDown);
  Type(u"secret");
  Press(keys::kEnter);
  EXPECT_EQ(ZoFlashLink().Entries().ZoFlashPassword.text, u"secret");
}

}  // namespace
