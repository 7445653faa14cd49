#include "board/network/pppoe_framing.h"
#include "platform/base/byte_reader.h"
#include "tests/fake/machine.h"
#include "tests/fuzz/target.h"
#include "update/net/dns/dns_message.h"
#include "update/net/download/zip_archive.h"
#include "update/net/http/http_message.h"
#include "update/net/http/update_index.h"
#include "update/net/pppoe/pppoe_link.h"

namespace {

using namespace std::string_view_literals;

constexpr EthernetAddress kClient = {{2, 0, 0, 0, 0, 1}};
constexpr EthernetAddress kServer = {{2, 0, 0, 0, 0, 2}};
constexpr uint16_t kSession = 1;

const Bytes kQuery = *DnsBuildQuery(1, "a.bc");

constexpr uint16_t kTypeAlias = 5;

ByteWriter DnsResponseHeader(uint16_t answers) {
  ByteWriter out;
  out.U16Be(1).U16Be(0x8180).U16Be(1).U16Be(answers).U32(0);
  out.Append(ByteView(kQuery).subspan(12));
  return out;
}

// A plain answer, and one that goes through a chain of aliases first.
std::vector<Bytes> DnsSeeds() {
  ByteWriter alias = DnsResponseHeader(3);
  alias.U16Be(0xC00C).U16Be(kTypeAlias).U16Be(1).U32(0).U16Be(4).U8(1).U8('x').U16Be(0xC00C);
  alias.U16Be(0xC022).U16Be(kTypeAlias).U16Be(1).U32(0).U16Be(3).U8(1).U8('y').U8(0);
  alias.U16Be(0xC032).U16Be(1).U16Be(1).U32(0).U16Be(4).U32(7);
  return {DnsResponseHeader(1).U16Be(0xC00C).U16Be(1).U16Be(1).U32(0).U16Be(4).U32(7).Take(),
          alias.Take()};
}

// The first byte is the size of the pieces in which the rest arrives; its top bit makes the body
// arrive as the client receives it, straight into the room the response offers.
void ReceiveHttp(ByteView input) {
  constexpr uint8_t kIntoRoom = 0x80;
  ByteReader in(input);
  const uint8_t first = in.U8();
  const size_t piece_size = (first & ~kIntoRoom) + 1;
  HttpResponse response;
  while (!in.AtEnd()) {
    const ByteView piece = in.Bytes(std::min(piece_size, in.Remaining()));
    if (!(first & kIntoRoom) || response.state() != HttpResponse::State::kBody) {
      response.Add(piece);
      continue;
    }
    const MutableByteView room = response.Room(piece.size());
    std::copy_n(piece.begin(), room.size(), room.begin());
    response.Filled(room.size());
  }
  ParseIpv4Address(TextOf(input));
}

std::vector<Bytes> ZipSeeds() {
  fake::PowerOn();
  ByteWriter out;
  out.Fill(14).U32(0x3610A686).U32(7).U32(5).U16(7).U16(0);
  return {out.Append(AsBytes("a/b.CAP\xcb\x48\xcd\xc9\xc9\x07\x00"sv)).Take()};
}

void Unzip(ByteView input) {
  ZipMember member;
  if (!EFI_ERROR(UnzipFirstMember(input, member))) ZipSafeFileName(member.name, 15);
}

// A conversation is a run of pieces, each with a length byte. An empty one is a tick of the timer.
Bytes Conversation(std::initializer_list<Bytes> pieces) {
  ByteWriter out;
  for (const Bytes& piece : pieces) out.U8(static_cast<uint8_t>(piece.size())).Append(piece);
  return out.Take();
}

Bytes DiscoveryAnswer(PppoeCode code, uint16_t session, uint32_t host_uniq) {
  ByteWriter tags;
  PPPOE_Append_Tag(tags, PppoeTag::kServiceName, BytesOf("BIOS"));
  PPPOE_Append_Tag(tags, PppoeTag::kAcName, BytesOf("ac"));
  PPPOE_Append_Tag(tags, PppoeTag::kHostUniq, AsBytes(host_uniq));
  return PppoeBuildFrame({kClient, kServer, kEtherTypePppoeDiscovery, code, session, tags.View()});
}

Bytes SessionFrame(ByteView payload) {
  return PppoeBuildFrame(
      {kClient, kServer, kEtherTypePppoeSession, PppoeCode::kSession, kSession, payload});
}

std::vector<Bytes> PppoeSeeds() {
  fake::PowerOn();
  const Bytes syn = ByteWriter()
                        .U16Be(kPppIpProtocol)
                        .U8(0x45)
                        .Fill(8)
                        .U8(6)
                        .Fill(22)
                        .U8(0x60)
                        .U8(2)
                        .Fill(6)
                        .U32Be(0x020405B4)
                        .Take();
  return {Conversation({DiscoveryAnswer(PppoeCode::kPado, 0, 1),
                        DiscoveryAnswer(PppoeCode::kPads, kSession, 2),
                        {},
                        SessionFrame(syn),
                        DiscoveryAnswer(PppoeCode::kPadt, kSession, 2)})};
}

void ReceiveFrames(ByteView input) {
  static constexpr VornPppoeData kCarried{
      1, kClient,       kServer,       0, kEtherTypePppoeSession, kPppoeVersionType,
      0, {0, kSession}, kPppIpProtocol};
  PPPOE_CONFIG config{};
  PppoeLink link(config, kClient, [](Bytes) {});
  link.BeginDiscovery();
  for (ByteReader in(input); !in.AtEnd();) {
    const Bytes frame = ToBytes(in.Bytes(in.U8()));
    frame.empty() ? link.Tick() : link.Receive(frame);
    if (link.state() == PPPOE_STATE_SESSION) link.BeginSession();
    board::UnwrapIpv4(kCarried, frame);
    board::AnswerArp(kCarried, frame);
  }
}

Bytes Ppp(uint16_t protocol, uint8_t code, uint8_t identifier, std::string_view data = "") {
  return ByteWriter()
      .U16Be(protocol)
      .U8(code)
      .U8(identifier)
      .U16Be(kPppHeaderSize + data.size())
      .Append(AsBytes(data))
      .Take();
}

std::vector<Bytes> PppSeeds() {
  fake::PowerOn();
  const Bytes lcp_ack = Ppp(PPP_LCP_PROTOCOL, kConfigureAck, 1);
  const Bytes ipcp_request = Ppp(PPP_IPCP_PROTOCOL, kConfigureRequest, 1, "\3\6abcd");
  return {
      Conversation({lcp_ack, Ppp(PPP_LCP_PROTOCOL, kConfigureRequest, 1, "\3\4\xC0\x23"),
                    Ppp(PPP_PAP_PROTOCOL, 2, 2), ipcp_request,
                    Ppp(PPP_IPCP_PROTOCOL, kConfigureNak, 3, "\3\6efgh"),
                    Ppp(PPP_IPCP_PROTOCOL, kConfigureAck, 4)}),
      Conversation({lcp_ack,
                    Ppp(PPP_LCP_PROTOCOL, kConfigureRequest, 1, "\3\5\xC2\x23\5"),
                    Ppp(PPP_CHAP_PROTOCOL, 1, 1, "\2xy"),
                    Ppp(PPP_CHAP_PROTOCOL, 3, 1),
                    ipcp_request,
                    {},
                    Ppp(PPP_LCP_PROTOCOL, kEchoRequest, 1, "echo")}),
  };
}

void ReceivePackets(ByteView input) {
  PPPOE_CONFIG config{
      .NameLength = 2, .PasswordLength = 3, .Login_Name = "me", .Login_Password = "key"};
  PPP_SESSION session{config, [](uint16_t, ByteView) {}};
  PPP_Link_Up(session);
  PPP_Open(session);
  for (ByteReader in(input); !in.AtEnd();) {
    const Bytes packet = ToBytes(in.Bytes(in.U8()));
    packet.empty() ? PPP_Tick(session) : PPP_Interpret(session, packet);
  }
}

std::vector<Bytes> HttpSeeds() {
  return {
      BytesOf("\7HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello"),
      BytesOf("\x83HTTP/1.1 200 OK\r\ncontent-length:\t12\r\n\r\nhello, world"),
      BytesOf("\x1fHTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n"),
      BytesOf(" 10.0.2.3")};
}

std::vector<Bytes> IndexSeeds() {
  return {BytesOf("<version> 1900\r\n<release-date> 05/11/2026\r\n<path> \\a\\b.zip\r\n")};
}

const RegisterFuzzTarget dns("dns",
                             {DnsSeeds, [](ByteView input) { DnsReadResponse(kQuery, input); }});
const RegisterFuzzTarget http("http", {HttpSeeds, ReceiveHttp});
const RegisterFuzzTarget update_index("index", {IndexSeeds,
                                                [](ByteView input) { AnalyzeIdx(TextOf(input)); }});
const RegisterFuzzTarget zip("zip", {ZipSeeds, Unzip});
const RegisterFuzzTarget pppoe("pppoe", {PppoeSeeds, ReceiveFrames});
const RegisterFuzzTarget ppp("ppp", {PppSeeds, ReceivePackets});

}  // namespace
