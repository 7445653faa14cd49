#include "update/net/ppp/authentication.h"

#include <algorithm>

#include "platform/base/byte_reader.h"
#include "update/net/net_support.h"
#include "update/net/ppp/md5.h"
#include "update/net/ppp/negotiation.h"

namespace {

enum PapCode : uint8_t { kAuthenticateRequest = 1, kAuthenticateAck, kAuthenticateNak };
enum ChapCode : uint8_t { kChallenge = 1, kResponse, kSuccess, kFailure };

ByteView NameOf(const PPPOE_CONFIG& config) {
  return AsBytes(config.Login_Name).first(config.NameLength);
}
ByteView PasswordOf(const PPPOE_CONFIG& config) {
  return AsBytes(config.Login_Password).first(config.PasswordLength);
}

// Joins parts that hold the password. It allocates once, so no stray copy is left behind.
class SecretBytes {
 public:
  SecretBytes(std::initializer_list<ByteView> parts) {
    size_t size = 0;
    for (const ByteView part : parts) size += part.size();
    bytes_.resize(size);
    auto end = bytes_.begin();
    for (const ByteView part : parts) end = std::copy(part.begin(), part.end(), end);
  }
  ~SecretBytes() { SecureWipe(bytes_); }

  ByteView View() const { return bytes_; }

 private:
  Bytes bytes_;
};

void CHAP_Send_Response(PPP_SESSION& session, const LCP_PACKET& challenge) {
  ByteReader in(challenge.data);
  const ByteView value = in.Bytes(in.U8());
  if (!in.Ok()) return;
  const Md5Digest digest = CHAP_MD5_Digest(
      SecretBytes{AsBytes(challenge.identifier), PasswordOf(session.Config), value}.View());
  PPP_Send(session, PPP_CHAP_PROTOCOL, kResponse, challenge.identifier,
           ByteWriter().U8(sizeof digest).Append(digest).Append(NameOf(session.Config)).View());
}

// Only the first acceptance starts IPCP: a peer may repeat itself, or challenge us again later.
void Accept(PPP_SESSION& session, PppAuthResult& result, PPP_STATE ipcp_state) {
  if (result != PppAuthResult::kPending) return;
  NetTrace("Authentication Success");
  result = PppAuthResult::kAccepted;
  session.Ipcp.IPCPCurrentState = ipcp_state;
}

}  // namespace

void PAP_Send_Authentication(PPP_SESSION& session) {
  NetTrace("PAP Send Authentication");
  const PPPOE_CONFIG& config = session.Config;
  const SecretBytes data{AsBytes(config.NameLength), NameOf(config), AsBytes(config.PasswordLength),
                         PasswordOf(config)};
  PPP_Send_Request(session, session.Pap.Requests, PPP_PAP_PROTOCOL, kAuthenticateRequest,
                   data.View());
}

void PPP_PAP_Interpret(PPP_SESSION& session, const LCP_PACKET& packet) {
  if (session.Phase != PPP_PROTOCOL_ID::kPap) return;
  if (packet.code == kAuthenticateAck) Accept(session, session.Pap.Result, PPP_STATE::REQ_SENT);
  if (packet.code == kAuthenticateNak) session.Pap.Result = PppAuthResult::kRefused;
}

void PPP_CHAP_Interpret(PPP_SESSION& session, const LCP_PACKET& packet) {
  NetTrace("PPP_CHAP_Interpret");
  if (session.Lcp.LCPCurrentState != PPP_STATE::OPENED) return;
  if (packet.code == kChallenge) CHAP_Send_Response(session, packet);
  if (packet.code == kSuccess && session.Phase == PPP_PROTOCOL_ID::kChap)
    Accept(session, session.Chap.Result, PPP_STATE::ACK_RCVD);
  if (packet.code == kFailure) session.Chap.Result = PppAuthResult::kRefused;
}
