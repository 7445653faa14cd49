#include "update/net/ppp/ppp_session.h"

#include "platform/base/byte_reader.h"
#include "update/net/net_support.h"
#include "update/net/ppp/authentication.h"
#include "update/net/ppp/ipcp.h"
#include "update/net/ppp/lcp.h"

namespace {

using enum PPP_STATE;
using enum PPP_PROTOCOL_ID;

constexpr uint32_t kTicksBeforeResend = 4;
constexpr uint32_t kTicksPerPhase = 30;

// Sends the request of the current phase. CHAP has none: the peer's challenge drives it.
void Check_PPP_Output(PPP_SESSION& session) {
  NetTrace("Check PPP Output");
  if (session.Phase == kLcp) return LCP_Send_Config_Req(session);
  if (session.Lcp.LCPCurrentState != OPENED) return;
  if (session.Phase == kPap) PAP_Send_Authentication(session);
  if (session.Phase == kIpcp) NCP_IP_Send_Config_Req(session);
}

void BeginPhase(PPP_SESSION& session, PPP_PROTOCOL_ID phase, uint16_t protocol) {
  session.Phase = phase;
  session.Config.CurrentProtocol = protocol;
  session.TicksInPhase = 0;
  Check_PPP_Output(session);
}

void BeginIpcp(PPP_SESSION& session, PPP_STATE state) {
  session.Ipcp.IPCPCurrentState = state;
  BeginPhase(session, kIpcp, PPP_IPCP_PROTOCOL);
}

void BeginAuthentication(PPP_SESSION& session) {
  const uint16_t protocol = session.Lcp.AuthProtocol;
  if (protocol == 0) return BeginIpcp(session, REQ_SENT);
  BeginPhase(session, protocol == PPP_PAP_PROTOCOL ? kPap : kChap, protocol);
}

bool HasEnded(PPP_STATE state) { return state > INITIAL && state < REQ_SENT; }

PPPOE_FAIL FindFailure(const PPP_SESSION& session) {
  const IPCP_SERVICE& ipcp = session.Ipcp;
  if (session.Pap.Result == PppAuthResult::kRefused) return PPPOE_FAIL::PAP_FAIL;
  if (session.Chap.Result == PppAuthResult::kRefused) return PPPOE_FAIL::CHAP_FAIL;
  if (HasEnded(ipcp.IPCPCurrentState) || (PPP_Is_Open(session) && ipcp.IpAddress.IsZero()))
    return PPPOE_FAIL::IPCP_FAIL;
  if (HasEnded(session.Lcp.LCPCurrentState)) return PPPOE_FAIL::LCP_FAIL;
  if (session.TicksInPhase < kTicksPerPhase) return PPPOE_FAIL::kNone;

  // A phase of authentication that has been accepted is waiting for the peer's IPCP.
  if (session.Phase == kLcp) return PPPOE_FAIL::LCP_FAIL;
  if (ipcp.IPCPCurrentState != INITIAL) return PPPOE_FAIL::IPCP_FAIL;
  return session.Phase == kPap ? PPPOE_FAIL::PAP_FAIL : PPPOE_FAIL::CHAP_FAIL;
}

void Advance(PPP_SESSION& session) {
  if (session.Failure == PPPOE_FAIL::kNone) session.Failure = FindFailure(session);
  if (session.Failure != PPPOE_FAIL::kNone) return;

  // After authentication the peer speaks first. When we have acknowledged its IPCP request, which
  // after CHAP leaves IPCP opened, we ask for our own address.
  const PPP_STATE ipcp = session.Ipcp.IPCPCurrentState;
  if (session.Phase == kLcp && session.Lcp.LCPCurrentState == OPENED) {
    BeginAuthentication(session);
  } else if ((session.Phase == kPap && ipcp == ACK_SENT) ||
             (session.Phase == kChap && ipcp == OPENED)) {
    BeginIpcp(session, ACK_SENT);
  }
}

bool AwaitsAnswer(const PPP_SESSION& session) {
  if (session.Phase == kPap) return session.Pap.Result == PppAuthResult::kPending;
  const PPP_STATE state =
      session.Phase == kLcp ? session.Lcp.LCPCurrentState : session.Ipcp.IPCPCurrentState;
  return state == REQ_SENT || state == ACK_SENT;
}

}  // namespace

void PPP_Link_Up(PPP_SESSION& session) {
  session.Lcp.LCPCurrentState = REQ_SENT;
  session.Ipcp.PrimaryDns = session.Config.PrimaryDns;
  session.Ipcp.SecondaryDns = session.Config.SecondaryDns;
}

void PPP_Open(PPP_SESSION& session) {
  if (session.Phase == kNone) BeginPhase(session, kLcp, PPP_LCP_PROTOCOL);
}

bool PPP_Is_Open(const PPP_SESSION& session) {
  return session.Phase == kIpcp && session.Ipcp.IPCPCurrentState == OPENED;
}

void PPP_Interpret(PPP_SESSION& session, ByteView payload) {
  ByteReader in(payload);
  const uint16_t protocol = in.U16Be();
  // A peer may leave out the leading zero of IP's protocol number.
  if (!in.Ok() || protocol == kPppIpProtocol || protocol >> 8 == kPppIpProtocol) return;

  const auto interpret = protocol == PPP_LCP_PROTOCOL    ? PPP_LCP_Interpret
                         : protocol == PPP_IPCP_PROTOCOL ? PPP_NCP_IP_Interpret
                         : protocol == PPP_PAP_PROTOCOL  ? PPP_PAP_Interpret
                         : protocol == PPP_CHAP_PROTOCOL ? PPP_CHAP_Interpret
                                                         : nullptr;
  if (!interpret) return LCP_Send_Protocol_Reject(session, payload);
  if (const std::optional<LCP_PACKET> packet = PppParsePacket(protocol, in.Rest()))
    interpret(session, *packet);
  Advance(session);
}

void PPP_Tick(PPP_SESSION& session) {
  if (session.Phase == kNone || session.Failure != PPPOE_FAIL::kNone || PPP_Is_Open(session))
    return;
  ++session.TicksInPhase;
  if (++session.TicksSinceRequest >= kTicksBeforeResend && AwaitsAnswer(session))
    Check_PPP_Output(session);
  Advance(session);
}
