#include "update/net/ppp/negotiation.h"

#include <algorithm>

#include "update/net/net_support.h"

namespace {

using enum PPP_STATE;

// RFC 1661's Max-Configure. It bounds resending, and the haggling with a peer that never agrees.
constexpr uint8_t kMostRequests = 10;
// RFC 1661's Max-Failure: the peer's requests that we refuse in a row before we take it that the
// negotiation will not converge, and give up.
constexpr uint8_t kMostRefusals = 5;

// Sends a new request, which makes an acknowledgement of the last one worthless.
void AskAgain(PPP_SESSION& session, const PppNegotiator& protocol) {
  if (protocol.state != ACK_SENT) protocol.state = REQ_SENT;
  protocol.send_request(session);
}

void OnRequest(PPP_SESSION& session, const PppNegotiator& protocol, const LCP_PACKET& packet,
               PppNegotiator::Options options) {
  if (protocol.state == OPENED) AskAgain(session, protocol);
  if (protocol.state == STOPPED) return;
  if (protocol.requests.refusals == kMostRefusals) {
    NetTrace("Protocol %04X: the peer's requests were refused %d times", packet.protocol,
             kMostRefusals);
    protocol.state = STOPPED;
    return;
  }
  const bool acknowledged = protocol.check_request(session, packet, options);
  protocol.requests.refusals =
      acknowledged ? 0 : static_cast<uint8_t>(protocol.requests.refusals + 1);
  if (protocol.state == ACK_RCVD) {
    if (acknowledged) protocol.state = OPENED;
  } else {
    protocol.state = acknowledged ? ACK_SENT : REQ_SENT;
  }
}

void OnAck(PPP_SESSION& session, const PppNegotiator& protocol, PppNegotiator::Options options) {
  if (protocol.state == ACK_RCVD || protocol.state == OPENED) return AskAgain(session, protocol);
  if (protocol.note_ack) protocol.note_ack(session, options);
  protocol.state = protocol.state == ACK_SENT ? OPENED : ACK_RCVD;
}

void OnRefusal(PPP_SESSION& session, const PppNegotiator& protocol, const LCP_PACKET& packet,
               PppNegotiator::Options options) {
  const auto check = packet.code == kConfigureNak ? protocol.check_nak : protocol.check_reject;
  const PppVerdict verdict = check(session, packet, options);
  if (verdict == PppVerdict::kAskAgain) AskAgain(session, protocol);
  if (verdict != PppVerdict::kGiveUp) return;
  if (protocol.state == OPENED) LCP_Send_Terminate_Req(session, packet.protocol);
  protocol.state = protocol.state == OPENED ? STOPPING : STOPPED;
}

void OnConfigure(PPP_SESSION& session, const PppNegotiator& protocol, const LCP_PACKET& packet) {
  const auto options = PppParseOptions(packet.data);
  if (!options) return;
  if (packet.code == kConfigureRequest) return OnRequest(session, protocol, packet, *options);
  if (protocol.requests.count == 0 || packet.identifier != protocol.requests.last_identifier)
    return;
  if (packet.code == kConfigureAck) return OnAck(session, protocol, *options);
  OnRefusal(session, protocol, packet, *options);
}

}  // namespace

void PPP_Send(PPP_SESSION& session, uint16_t protocol, uint8_t code, uint8_t identifier,
              ByteView data) {
  data = data.first(std::min(data.size(), kPppoeMtu - kPppHeaderSize));
  Bytes packet = ByteWriter()
                     .U8(code)
                     .U8(identifier)
                     .U16Be(static_cast<uint16_t>(kPppHeaderSize + data.size()))
                     .Append(data)
                     .Take();
  session.Send(protocol, packet);
  SecureWipe(packet);  // It may be PAP's.
}

bool PPP_Send_Request(PPP_SESSION& session, PppRequests& requests, uint16_t protocol, uint8_t code,
                      ByteView data) {
  if (requests.count == kMostRequests) return false;
  ++requests.count;
  requests.last_identifier = ++session.Identifier;
  session.TicksSinceRequest = 0;
  PPP_Send(session, protocol, code, requests.last_identifier, data);
  return true;
}

void PPP_Write_Option(ByteWriter& out, uint8_t type, ByteView value) {
  out.U8(type).U8(static_cast<uint8_t>(2 + value.size())).Append(value);
}

void LCP_Send_Config_Ack(PPP_SESSION& session, const LCP_PACKET& request) {
  PPP_Send(session, request.protocol, kConfigureAck, request.identifier, request.data);
}

void LCP_Send_Config_Nak(PPP_SESSION& session, const LCP_PACKET& request, ByteView options) {
  PPP_Send(session, request.protocol, kConfigureNak, request.identifier, options);
}

void LCP_Send_Config_Reject(PPP_SESSION& session, const LCP_PACKET& request, ByteView options) {
  PPP_Send(session, request.protocol, kConfigureReject, request.identifier, options);
}

void LCP_Send_Terminate_Ack(PPP_SESSION& session, const LCP_PACKET& request) {
  PPP_Send(session, request.protocol, kTerminateAck, request.identifier, request.data);
}

void LCP_Send_Code_Reject(PPP_SESSION& session, const LCP_PACKET& packet) {
  PPP_Send(session, packet.protocol, kCodeReject, packet.identifier, packet.whole);
}

void LCP_Send_Terminate_Req(PPP_SESSION& session, uint16_t protocol) {
  PPP_Send(session, protocol, kTerminateRequest, ++session.Identifier, {});
}

bool PPP_Negotiate(PPP_SESSION& session, const PppNegotiator& protocol, const LCP_PACKET& packet) {
  switch (packet.code) {
    case kConfigureRequest:
    case kConfigureAck:
    case kConfigureNak:
    case kConfigureReject:
      OnConfigure(session, protocol, packet);
      return true;
    case kTerminateRequest:
      protocol.state = protocol.state == OPENED ? STOPPING : REQ_SENT;
      LCP_Send_Terminate_Ack(session, packet);
      return true;
    case kTerminateAck:
      if (protocol.state == OPENED) AskAgain(session, protocol);
      if (protocol.state == ACK_RCVD) protocol.state = REQ_SENT;
      return true;
    default:
      return false;
  }
}

void PPP_Run_State(std::span<const PppStateRow> table, PPP_STATE state, PPP_SESSION& session,
                   const LCP_PACKET& packet) {
  for (const PppStateRow& row : table) {
    if (row.state == state) return row.handler(session, packet);
  }
}
