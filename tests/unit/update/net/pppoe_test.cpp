// The link's state machines against a scripted concentrator.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <deque>

#include "board/network/pppoe_framing.h"
#include "platform/base/byte_reader.h"
#include "tests/fake/clock.h"
#include "tests/fake/inspect.h"
#include "tests/fake/machine.h"
#include "update/net/ppp/md5.h"
#include "update/net/pppoe/await_link.h"
#include "update/net/pppoe/pppoe_link.h"

namespace {

using namespace std::string_view_literals;

constexpr EthernetAddress kClient = {{2, 0, 0, 0, 0, 1}};
constexpr EthernetAddress kServer = {{2, 0, 0, 0, 0, 2}};
constexpr EthernetAddress kStranger = {{2, 0, 0, 0, 0, 3}};
constexpr uint16_t kSession = 0x1234;

// A plain literal stops at its first NUL; one that holds a zero byte has to be passed with the sv
// suffix.
Bytes Of(std::string_view text) { return ToBytes(AsBytes(text)); }

// A PPP packet without its length field: data is what follows the four bytes of code, identifier
// and length.
struct Packet {
  uint16_t protocol;
  uint8_t code;
  uint8_t identifier;
  Bytes data;
};

// Plays the concentrator for one link. Receive and Tick run at once and leave what the link sends
// in sent_, so a test alternates between Say or Answer and Hear. The members are public because
// ExpectAnUntracedLogin uses them from outside.
class Pppoe : public testing::Test {
 public:
  Pppoe() { fake::PowerOn(); }

  void Discover(PppoeCode code, uint16_t session, ByteView tags, EthernetAddress from = kServer) {
    link_.Receive(PppoeBuildFrame({kClient, from, kEtherTypePppoeDiscovery, code, session, tags}));
  }

  // The tags of a good answer to the last request.
  ByteWriter AnswerTags(std::string_view service = "BIOS") {
    // Host-Uniq is read back from the newest frame in sent_, which must therefore be a discovery
    // frame of ours. The writer is returned open so that a test can append further tags.
    ByteWriter tags;
    PPPOE_Append_Tag(tags, PppoeTag::kServiceName, AsBytes(service));
    PPPOE_Append_Tag(tags, PppoeTag::kAcName, Of("ac"));
    PPPOE_Append_Tag(tags, PppoeTag::kHostUniq,
                     AsBytes(*PppoeParseTags(PppoeParseFrame(sent_.back())->payload)->host_uniq));
    return tags;
  }

  void StartSession() {
    link_.BeginDiscovery();
    Discover(PppoeCode::kPado, 0, AnswerTags().View());
    Discover(PppoeCode::kPads, kSession, AnswerTags().View());
    // Cleared only now, because the second AnswerTags needed the PADR in sent_, and before
    // BeginSession, so that the first frame to hear is LCP's request.
    sent_.clear();
    link_.BeginSession();
  }

  void SayRaw(ByteView payload) {
    link_.Receive(PppoeBuildFrame(
        {kClient, kServer, kEtherTypePppoeSession, PppoeCode::kSession, kSession, payload}));
  }
  void Say(const Packet& p) {
    SayRaw(ByteWriter()
               .U16Be(p.protocol)
               .U8(p.code)
               .U8(p.identifier)
               .U16Be(4 + p.data.size())
               .Append(p.data)
               .View());
  }
  // Without data the request's own is sent back, as a Configure-Ack must do, and the identifier is
  // the request's, which ties the answer to it.
  void Answer(const Packet& request, uint8_t code, std::optional<Bytes> data = {}) {
    Say({request.protocol, code, request.identifier, data.value_or(request.data)});
  }

  // Takes the oldest frame off sent_, even if it is not the one expected, so a test has to hear
  // the frames in the order they were sent. The data is copied before the pop frees the frame.
  Packet Hear(uint16_t protocol, uint8_t code) {
    if (sent_.empty()) return ADD_FAILURE() << "nothing was sent", Packet{};
    ByteReader in(PppoeParseFrame(sent_.front())->payload);
    const uint16_t heard = in.U16Be();
    const LCP_PACKET packet = *PppParsePacket(heard, in.Rest());
    EXPECT_EQ(std::tie(heard, packet.code), std::tie(protocol, code));
    Packet copy{heard, packet.code, packet.identifier, ToBytes(packet.data)};
    sent_.pop_front();
    return copy;
  }

  // Returns our request.
  Packet OpenLcp(std::string_view peer_options) {
    // LCP opens once each side's request is acknowledged. The peer's options are raw bytes of
    // type, length and value: 3 4 C0 23 asks for PAP, 3 5 C2 23 5 for CHAP with MD5, and an empty
    // text for no authentication.
    StartSession();
    const Packet request = Hear(PPP_LCP_PROTOCOL, kConfigureRequest);
    Say({PPP_LCP_PROTOCOL, kConfigureRequest, 1, Of(peer_options)});
    Hear(PPP_LCP_PROTOCOL, kConfigureAck);
    Answer(request, kConfigureAck);
    return request;
  }

  ptrdiff_t CountSent(uint16_t protocol, uint8_t code) const {
    return std::count_if(sent_.begin(), sent_.end(), [&](const Bytes& frame) {
      ByteReader in(PppoeParseFrame(frame)->payload);
      return in.U16Be() == protocol && in.U8() == code;
    });
  }

  void Tick(int count) {
    while (count-- > 0) link_.Tick();
  }

  std::deque<Bytes> sent_;
  PPPOE_CONFIG config_{.Login_Name = "someone", .Login_Password = "Pa55word!"};
  // Declared last, since it is built from config_ and its callback writes to sent_.
  PppoeLink link_{config_, kClient, [this](Bytes frame) { sent_.push_back(frame); }};
};

TEST_F(Pppoe, BadOffersNeitherCountNorProlongDiscovery) {
  link_.BeginDiscovery();
  for (int tick = 0; tick < 6; ++tick) {
    // In turn: a wrong service name, a session id that is not 0, a Generic-Error tag, a second
    // Host-Uniq that is not ours, and a cookie tag whose 50 bytes run past the end.
    Discover(PppoeCode::kPado, 0, AnswerTags("").View());
    Discover(PppoeCode::kPado, 1, AnswerTags().View());
    Discover(PppoeCode::kPado, 0, AnswerTags().U16Be(0x0203).U16Be(0).View());
    Discover(PppoeCode::kPado, 0, AnswerTags().U16Be(0x0103).U16Be(4).U32(99).View());
    Discover(PppoeCode::kPado, 0, AnswerTags().U16Be(0x0104).U16Be(50).View());
    ASSERT_EQ(link_.state(), PPPOE_STATE_PADI);
    link_.Tick();
  }
  // The first PADI and five repeats; the 30 bad offers drew no PADR.
  EXPECT_EQ(sent_.size(), 6u);
  EXPECT_EQ(link_.failure(), PPPOE_FAIL::DISCOVERY_FAIL);
}

TEST_F(Pppoe, OnlyTheChosenConcentratorConfirmsAndEndsTheSession) {
  link_.BeginDiscovery();
  Discover(PppoeCode::kPado, 0, AnswerTags().U16Be(0x0104).U16Be(2).U16(7).View());
  EXPECT_EQ(ToBytes(PppoeParseTags(PppoeParseFrame(sent_.back())->payload)->ac_cookie),
            (Bytes{7, 0}));
  Discover(PppoeCode::kPads, kSession, AnswerTags().View(), kStranger);
  EXPECT_EQ(link_.state(), PPPOE_STATE_PADR);
  Discover(PppoeCode::kPads, kSession, AnswerTags().View());
  link_.BeginSession();

  // Sender and session id must both match before a PADT counts.
  Discover(PppoeCode::kPadt, kSession, {}, kStranger);
  Discover(PppoeCode::kPadt, kSession + 1, {});
  EXPECT_EQ(link_.state(), PPPOE_STATE_SESSION);
  Discover(PppoeCode::kPadt, kSession, {});
  EXPECT_EQ(link_.failure(), PPPOE_FAIL::DISCOVERY_FAIL);
}

TEST_F(Pppoe, AnOfferIsTakenOnlyWithACookieThatAPadrCanReturnWhole) {
  // Service-Name, Host-Uniq and the cookie, behind their headers, fill a PADR's payload.
  constexpr size_t kLongestCookie = 1484 - 3 * 4 - 4 - 4;
  link_.BeginDiscovery();
  const auto offer = [&](size_t cookie_size) {
    const Bytes cookie(cookie_size, 0xC5);
    ByteWriter tags = AnswerTags();
    tags.U16Be(static_cast<uint16_t>(PppoeTag::kAcCookie)).U16Be(cookie_size).Append(cookie);
    Discover(PppoeCode::kPado, 0, tags.View());
    return cookie;
  };
  // 1484 - 12 - 4 - 4 leaves 1464 bytes, the fours being the service name BIOS and Host-Uniq; an
  // offer with 1465 gets no PADR, and discovery goes on.
  offer(kLongestCookie + 1);
  EXPECT_EQ(link_.state(), PPPOE_STATE_PADI);
  EXPECT_EQ(sent_.size(), 1u);
  EXPECT_NE(fake::DebugLog().find("AC-Cookie of 1465 bytes is too long to return"),
            std::string::npos);

  const Bytes cookie = offer(kLongestCookie);
  EXPECT_EQ(link_.state(), PPPOE_STATE_PADR);
  EXPECT_EQ(ToBytes(PppoeParseTags(PppoeParseFrame(sent_.back())->payload)->ac_cookie), cookie);
}

TEST_F(Pppoe, TheLinkComesUpThoughEveryFirstRequestIsLost) {
  // Hears a request, lets it go unanswered and returns its repeat, which is due within four ticks.
  const auto hear_again = [&](uint16_t protocol) {
    Hear(protocol, kConfigureRequest);
    Tick(4);
    return Hear(protocol, kConfigureRequest);
  };
  StartSession();
  Answer(hear_again(PPP_LCP_PROTOCOL), kConfigureAck);
  Say({PPP_LCP_PROTOCOL, kConfigureRequest, 1, Of("\3\4\xC0\x23")});
  Hear(PPP_LCP_PROTOCOL, kConfigureAck);

  // PAP's request and acknowledgement share the codes 1 and 2 with Configure-Request and
  // Configure-Ack, so the same helpers serve. Name and password each follow their length, 7 and 9.
  const Packet login = hear_again(PPP_PAP_PROTOCOL);
  EXPECT_EQ(login.data, Of("\7someone\x09Pa55word!"));
  Answer(login, kConfigureAck, Bytes{0});
  const Packet peer_request{PPP_IPCP_PROTOCOL, kConfigureRequest, 1, {3, 6, 10, 0, 0, 1}};
  Say(peer_request);
  Hear(PPP_IPCP_PROTOCOL, kConfigureAck);

  // 131 is the secondary DNS option; once rejected, it is gone from our requests. The Nak then
  // proposes an address and a primary DNS (129), and the request after it repeats exactly these.
  Answer(hear_again(PPP_IPCP_PROTOCOL), kConfigureReject, Bytes{131, 6, 0, 0, 0, 0});
  const Bytes assigned = {3, 6, 10, 1, 2, 3, 129, 6, 10, 1, 2, 53};
  Answer(Hear(PPP_IPCP_PROTOCOL, kConfigureRequest), kConfigureNak, assigned);
  const Packet last = Hear(PPP_IPCP_PROTOCOL, kConfigureRequest);
  EXPECT_EQ(last.data, assigned);
  Answer(last, kConfigureAck);
  ASSERT_TRUE(PPP_Is_Open(link_.ppp()));

  Say(peer_request);  // Our acknowledgement was lost too.
  EXPECT_EQ(link_.ppp().Ipcp.IpAddress, (EFI_IPv4_ADDRESS{{10, 1, 2, 3}}));
}

// The lines that say how far a link got, in order; only addresses, never the account.
TEST_F(Pppoe, TheNegotiationTracesTheAuthenticationAndTheAddressesOffered) {
  OpenLcp("\3\4\xC0\x23");
  constexpr uint8_t kPapRequest = 1;
  constexpr uint8_t kPapAck = 2;
  Answer(Hear(PPP_PAP_PROTOCOL, kPapRequest), kPapAck, Bytes{0});
  Say({PPP_IPCP_PROTOCOL,
       kConfigureRequest,
       1,
       {3, 6, 10, 0, 0, 1, 129, 6, 10, 0, 0, 53, 131, 6, 10, 0, 0, 54}});
  Hear(PPP_IPCP_PROTOCOL, kConfigureAck);
  Answer(Hear(PPP_IPCP_PROTOCOL, kConfigureRequest), kConfigureReject, Bytes{131, 6, 0, 0, 0, 0});
  Answer(Hear(PPP_IPCP_PROTOCOL, kConfigureRequest), kConfigureAck);
  ASSERT_TRUE(PPP_Is_Open(link_.ppp()));

  const std::string log = fake::DebugLog();
  // The search resumes behind each line found, so the two NCP_IP_Send_Config_Req entries need two
  // separate lines in the trace, with the rejection between them.
  size_t at = 0;
  for (const std::string_view line : {
           "Check PPP Output\n"sv,
           "PPP_PAP_PROTOCOL\n"sv,
           "PPP NCP IP Interpret\n"sv,
           "PPPoE NCP_IP_ADDRESS IP = 10.0.0.1\n"sv,
           "PPPoE NCP_PRIMARY_DNS_ADDRESS IP = 10.0.0.53\n"sv,
           "PPPoE NCP_SECONDARY_DNS_ADDRESS IP = 10.0.0.54\n"sv,
           "NCP_IP_Send_Config_Req\n"sv,
           "NCP_IP_Configure_Reject_Check\n"sv,
           "NCP_IP_Send_Config_Req\n"sv,
           "IPCP Current State = OPENED\n"sv,
       }) {
    at = log.find(line, at);
    ASSERT_NE(at, std::string::npos) << "no " << line << "in order in\n" << log;
    at += line.size();
  }
  EXPECT_EQ(log.find("PPP_CHAP_PROTOCOL"), std::string::npos);
}

// A wait for the link ends by the link, by the user's Esc, or by the watch's bound should the
// link's timer not run; the link itself is left as it was, for the caller to stop.
TEST_F(Pppoe, AWaitForTheLinkEndsByItsTimerByEscOrByItsBound) {
  // Static, so that the callback given to Begin can read it without a capture.
  static uint64_t escape_at_ms;
  struct Case {
    const char* what;
    uint64_t escape_after_ms;  // 0: never.
    bool timer_runs;
    EFI_STATUS expected;
    PPPOE_FAIL failure;
    uint64_t least_ms;
    uint64_t most_ms;
  };
  constexpr uint64_t kBoundSeconds = 5;
  constexpr uint64_t kNever = 0;
  for (const Case& c : {
           // Six ticks of 500 ms fail discovery after about 3 s, ahead of the 5 s bound. Esc at
           // once is 1 ms because 0 means never.
           Case{"the timer fails discovery", kNever, true, EFI_SUCCESS, PPPOE_FAIL::DISCOVERY_FAIL,
                2'500, 3'500},
           Case{"Esc at once", 1, true, EFI_ABORTED, PPPOE_FAIL::kNone, 0, 100},
           Case{"Esc after a second", 1'000, true, EFI_ABORTED, PPPOE_FAIL::kNone, 1'000, 1'100},
           Case{"no timer runs", kNever, false, EFI_TIMEOUT, PPPOE_FAIL::kNone, 5'000, 5'100},
       }) {
    SCOPED_TRACE(c.what);
    PppoeLink link{config_, kClient, [this](Bytes frame) { sent_.push_back(frame); }};
    link.BeginDiscovery();  // No concentrator answers.
    const uint64_t start = fake::NowMs();
    escape_at_ms = c.escape_after_ms == kNever ? UINT64_MAX : start + c.escape_after_ms;
    NetWatch watch;
    ASSERT_EQ(watch.Begin(kBoundSeconds, [] { return fake::NowMs() >= escape_at_ms; }),
              EFI_SUCCESS);
    uint64_t ticked_ms = start;
    const auto poll = [&] {
      constexpr uint64_t kTickMs = 500;
      // A timer that "does not run" starts late, so that a wait that ignores its bound fails the
      // case rather than hangs.
      constexpr uint64_t kLateMs = 20'000;
      fake::AdvanceUs(100);  // The driver's pause between two looks.
      const bool runs = c.timer_runs || fake::NowMs() >= start + kLateMs;
      // At most one tick for each look. ticked_ms moves on by a tick's length and not to the
      // present, so missed ticks are made up in the following looks.
      if (!runs || fake::NowMs() < ticked_ms + kTickMs) return;
      ticked_ms += kTickMs;
      link.Tick();
    };
    // EFI_SUCCESS here means that the link itself ended the wait, even by failing; the cause is in
    // failure().
    EXPECT_EQ(
        PppoeAwaitLink(link, watch, poll, [&] { return link.state() == PPPOE_STATE_SESSION; }),
        c.expected);
    const uint64_t took = fake::NowMs() - start;
    EXPECT_GE(took, c.least_ms);
    EXPECT_LE(took, c.most_ms);
    EXPECT_EQ(link.failure(), c.failure);
  }
}

TEST_F(Pppoe, APeerThatNeverAgreesFails) {
  // Answer makes the link send its next request before it returns, so the loop ends when the link
  // gives up and sends no more.
  StartSession();
  while (!sent_.empty()) Answer(Hear(PPP_LCP_PROTOCOL, kConfigureRequest), kConfigureReject);
  EXPECT_EQ(link_.failure(), PPPOE_FAIL::LCP_FAIL);
}

// RFC 1661's Max-Failure: five refusals of the peer's requests in a row, and no sixth.
TEST_F(Pppoe, APeerWhoseRequestsAreRefusedFiveTimesInARowEndsLcp) {
  StartSession();
  // Asks for an authentication that we do not speak; an acceptable request between starts the
  // count anew.
  for (uint8_t id = 1; id <= 4; ++id)
    Say({PPP_LCP_PROTOCOL, kConfigureRequest, id, Of("\3\4\xC2\x27")});
  // Our own request is still unanswered, so accepting this one does not open LCP.
  Say({PPP_LCP_PROTOCOL, kConfigureRequest, 5, {}});
  for (uint8_t id = 6; id <= 20; ++id)
    Say({PPP_LCP_PROTOCOL, kConfigureRequest, id, Of("\3\4\xC2\x27")});
  // Four for ids 1 to 4 and five for 6 to 10; ids 11 to 20 get none.
  EXPECT_EQ(CountSent(PPP_LCP_PROTOCOL, kConfigureNak), 9);
  EXPECT_EQ(link_.failure(), PPPOE_FAIL::LCP_FAIL);
}

TEST_F(Pppoe, APeerWhoseRequestsAreRefusedFiveTimesInARowEndsIpcp) {
  OpenLcp("");  // No authentication: IPCP follows at once.
  // Option 2 asks for header compression. It is answered with a Reject, which counts as a refusal
  // just as a Nak does.
  for (uint8_t id = 1; id <= 10; ++id)
    Say({PPP_IPCP_PROTOCOL, kConfigureRequest, id, Of("\x02\x06\0\x2d\x0f\x01"sv)});
  EXPECT_EQ(CountSent(PPP_IPCP_PROTOCOL, kConfigureReject), 5);
  EXPECT_EQ(link_.failure(), PPPOE_FAIL::IPCP_FAIL);
}

TEST_F(Pppoe, ChapAnswersAChallengeAndDoesNotWaitForEver) {
  OpenLcp("\3\5\xC2\x23\5");
  EXPECT_NE(fake::DebugLog().find("PPP_CHAP_PROTOCOL\n"), std::string::npos);
  // The value size 0x40 claims 64 bytes where nine follow, so the challenge is dropped.
  Say({PPP_CHAP_PROTOCOL, 1, 9, Of("\x40too short")});
  EXPECT_TRUE(sent_.empty());
  // Three bytes of challenge, then the peer's name. The digest covers the identifier, the password
  // and the challenge; the identifier 9 is the tab in the expected text.
  Say({PPP_CHAP_PROTOCOL, 1, 9, Of("\3xyzpeer")});
  EXPECT_EQ(Hear(PPP_CHAP_PROTOCOL, 2).data, ByteWriter()
                                                 .U8(16)
                                                 .Append(CHAP_MD5_Digest(Of("\tPa55word!xyz")))
                                                 .Append(Of("someone"))
                                                 .Take());
  Tick(30);
  EXPECT_EQ(link_.failure(), PPPOE_FAIL::CHAP_FAIL);
}

TEST_F(Pppoe, ChapSuccessWithThePeersAddressAtOnceStillLeadsToOurRequest) {
  OpenLcp("\3\5\xC2\x23\5");
  Say({PPP_CHAP_PROTOCOL, 1, 9, Of("\3xyzpeer")});
  Hear(PPP_CHAP_PROTOCOL, 2);
  // The peer's IPCP request comes in the same breath as its verdict, so IPCP is opened before the
  // client has asked for anything.
  Say({PPP_CHAP_PROTOCOL, 3, 9, {}});
  Say({PPP_IPCP_PROTOCOL, kConfigureRequest, 1, {3, 6, 10, 0, 0, 1}});
  Hear(PPP_IPCP_PROTOCOL, kConfigureAck);
  const Packet ours = Hear(PPP_IPCP_PROTOCOL, kConfigureRequest);
  const Bytes assigned = {3, 6, 10, 1, 2, 3, 129, 6, 10, 1, 2, 53, 131, 6, 10, 1, 2, 54};
  Answer(ours, kConfigureNak, assigned);
  Answer(Hear(PPP_IPCP_PROTOCOL, kConfigureRequest), kConfigureAck);
  ASSERT_TRUE(PPP_Is_Open(link_.ppp()));
  EXPECT_EQ(link_.ppp().Ipcp.PrimaryDns, (EFI_IPv4_ADDRESS{{10, 1, 2, 53}}));
}

// Logs in as the peer's LCP options ask, with every request sent more than once.
void ExpectAnUntracedLogin(Pppoe& test, std::string_view peer_options) {
  const auto hex = [](std::string_view text) {
    std::string digits;
    constexpr char kDigits[] = "0123456789abcdef";
    for (const unsigned char c : text) digits += {kDigits[c >> 4], kDigits[c & 15]};
    return digits;
  };
  test.OpenLcp(peer_options);
  test.Say({PPP_CHAP_PROTOCOL, 1, 7, Of("\3xyz")});
  test.Tick(8);
  // Without a login frame sent, a trace free of secrets would prove nothing.
  EXPECT_TRUE(std::any_of(test.sent_.begin(), test.sent_.end(), [](const Bytes& frame) {
    const uint16_t protocol = ByteReader(PppoeParseFrame(frame)->payload).U16Be();
    return protocol == PPP_PAP_PROTOCOL || protocol == PPP_CHAP_PROTOCOL;
  }));
  std::string log = fake::DebugLog();
  // Only lower-case letters and digits are left, so a hex dump is found however it was spaced or
  // capitalised.
  std::erase_if(log, [](unsigned char c) { return !std::isalnum(c); });
  std::transform(log.begin(), log.end(), log.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  ASSERT_NE(log.find("pppsendc0"), std::string::npos) << "the frames sent are traced";
  // The password's exclamation mark was stripped with the rest, but its hex form 21 was not, hence
  // the two spellings.
  for (const std::string_view secret : {"someone"sv, "pa55word"sv})
    EXPECT_EQ(log.find(secret), std::string::npos) << fake::DebugLog();
  for (const std::string_view secret : {"someone"sv, "Pa55word!"sv})
    EXPECT_EQ(log.find(hex(secret)), std::string::npos) << fake::DebugLog();
}

TEST_F(Pppoe, NeitherPapNorItsResendsTraceTheAccount) {
  ExpectAnUntracedLogin(*this, "\3\4\xC0\x23");
}

TEST_F(Pppoe, NeitherChapNorItsResendsTraceTheAccount) {
  ExpectAnUntracedLogin(*this, "\3\5\xC2\x23\5");
}

TEST_F(Pppoe, LcpPrefersANakAndEchoesNothingBeyondAFrame) {
  // Our request ends with the Magic-Number option, whose last four bytes are the number itself.
  const Bytes magic = ToBytes(ByteView(OpenLcp("").data).last(4));
  Hear(PPP_IPCP_PROTOCOL, kConfigureRequest);  // No authentication was asked for.

  SayRaw(Of("\xC0\x21\x09\x01\x05\x00\0\0\0\0"sv));  // An echo that claims 1280 bytes.
  // An option of length 0 would never let a parser move on, and one of length 9 runs past the
  // packet; such a request gets no answer.
  Say({PPP_LCP_PROTOCOL, kConfigureRequest, 2, {1, 0, 5, 5}});
  Say({PPP_LCP_PROTOCOL, kConfigureRequest, 2, {1, 9, 5, 5}});
  EXPECT_TRUE(sent_.empty());

  // The first four bytes are the peer's magic number, replaced by ours in the reply; the rest
  // returns as it came.
  Say({PPP_LCP_PROTOCOL, kEchoRequest, 3, Of("peerdata")});
  EXPECT_EQ(Hear(PPP_LCP_PROTOCOL, kEchoReply).data,
            ByteWriter().Append(magic).Append(Of("data")).Take());
  Say({0x0057, 1, 4, {}});
  EXPECT_EQ(Hear(PPP_LCP_PROTOCOL, kProtocolReject).data, (Bytes{0, 0x57, 1, 4, 0, 4}));

  // A new request on an open link starts LCP over, so our own request goes out first. The Nak
  // speaks for the authentication alone, proposing PAP, and leaves option 4 out.
  Say({PPP_LCP_PROTOCOL, kConfigureRequest, 5, Of("\4\2\3\4\xC2\x27")});
  Hear(PPP_LCP_PROTOCOL, kConfigureRequest);
  EXPECT_EQ(Hear(PPP_LCP_PROTOCOL, kConfigureNak).data, Of("\3\4\xC0\x23"));
}

TEST_F(Pppoe, APacketBeyondTheMruIsDroppedAndOneWithinIsAnsweredWhole) {
  StartSession();
  sent_.clear();
  // Builds options of exactly size bytes, in pieces of 200 and a remainder. The remainder may be 0
  // but not 1, as an option needs two bytes for type and length. 1488 gives seven of 200 and one
  // of 88.
  const auto request_of = [](size_t size) {
    ByteWriter options;
    for (; size >= 200; size -= 200) options.U8(0x60).U8(200).Append(Bytes(198));
    if (size != 0) options.U8(0x61).U8(static_cast<uint8_t>(size)).Append(Bytes(size - 2));
    return options.Take();
  };
  // One byte over: 1489 of options, 4 of header and 2 of protocol make the 1495 in the trace.
  Say({PPP_LCP_PROTOCOL, kConfigureRequest, 1, request_of(kPppoeMtu - 4 + 1)});
  EXPECT_TRUE(sent_.empty());
  EXPECT_NE(fake::DebugLog().find("Session frame of 1495 bytes is beyond the MRU"),
            std::string::npos);
  const Bytes largest = request_of(kPppoeMtu - 4);
  Say({PPP_LCP_PROTOCOL, kConfigureRequest, 2, largest});
  EXPECT_EQ(Hear(PPP_LCP_PROTOCOL, kConfigureReject).data, largest);
}

TEST(Md5, MatchesTheVectorsOfRfc1321) {
  // These 80 characters fill more than one 64-byte block; the 62 letters and digits below fit in
  // one, but their padding does not.
  std::string digits;
  for (int i = 0; i < 8; ++i) digits += "1234567890";
  const std::pair<std::string, uint32_t> cases[] = {
      {"", 0xD41D8CD9},
      {"abc", 0x90015098},
      {digits, 0x57EDF4A2},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", 0xD174AB98},
  };
  for (const auto& [text, start] : cases)
    EXPECT_EQ(ByteReader(CHAP_MD5_Digest(AsBytes(text))).U32Be(), start);
}

TEST(PppoeShim, HoldsTcpToTheMtuWithoutSpoilingItsChecksum) {
  const VornPppoeData session{1, kClient, kClient,       0, kEtherTypePppoeSession, 0x11,
                              0, {1, 2},  kPppIpProtocol};
  // This one's complement sum stays the same if the checksum gained just what the option lost.
  const auto sum = [](ByteView bytes) {
    uint32_t total = 0;
    for (ByteReader in(bytes); !in.AtEnd();) total += in.U16Be();
    return total % 0xFFFF;
  };
  // With one byte of padding the segment size straddles two 16-bit words. Going from 1460 to 1452
  // then takes 0x0800 from a word instead of 8, so the checksum 0xABCD has to become 0xB3CD
  // instead of 0xABD5.
  for (const size_t padding : {0, 1}) {
    ByteWriter out;
    out.Append(AsBytes(kClient)).Append(AsBytes(kClient)).U16Be(board::kEtherTypeIpv4);
    out.U8(0x45).Fill(8).U8(6).Fill(10).Fill(12).U8(0x70).U8(0x02).U16(0).U16Be(0xABCD).U16(0);
    const Bytes syn = out.Fill(padding, 1).U8(2).U8(4).U16Be(1460).Fill(4 - padding).Take();
    const Bytes carried = *board::UnwrapIpv4(session, *board::WrapIpv4(session, syn));
    EXPECT_EQ(ByteReader(ByteView(carried).subspan(56 + padding)).U16Be(), 1452);
    EXPECT_EQ(sum(carried), sum(syn));
  }
  // 14 bytes of Ethernet header and one byte more than the 1492 that fit.
  EXPECT_FALSE(board::WrapIpv4(session, Bytes(14 + 1493)));
}

}  // namespace
