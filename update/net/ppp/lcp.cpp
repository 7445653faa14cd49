#include "update/net/ppp/lcp.h"

#include "platform/base/byte_reader.h"
#include "update/net/net_support.h"
#include "update/net/ppp/negotiation.h"

namespace {

using enum PPP_STATE;
using Options = PppNegotiator::Options;

enum LcpOption : uint8_t {
  kMru = 1,
  kControlCharacterMap = 2,
  kAuthentication = 3,
  kMagicNumber = 5,
  kProtocolCompression = 7,
  kAddressCompression = 8,
  kChecksumAlternatives = 9,
};

// Zero means "none" on the wire.
uint32_t NewMagicNumber() { return std::max(Net_Random32(), 1u); }

void WriteMagicNumber(ByteWriter& out, uint32_t number) {
  PPP_Write_Option(out, kMagicNumber, ByteWriter().U32Be(number).View());
}

// Then we are talking to ourselves, or the peer has drawn our number.
bool IsOwnMagicNumber(const PPP_SESSION& session, const PppOption& option) {
  return option.type == kMagicNumber && session.Lcp.MagicNumber != 0 &&
         ByteReader(option.Value()).U32Be() == session.Lcp.MagicNumber;
}

bool LCP_Configure_Req_Check(PPP_SESSION& session, const LCP_PACKET& request, Options options) {
  ByteWriter nak;
  ByteWriter reject;
  uint16_t authentication = 0;
  for (const PppOption& option : options) {
    switch (option.type) {
      case kMru:
      case kControlCharacterMap:
      case kProtocolCompression:
      case kAddressCompression:
      case kChecksumAlternatives:
        break;
      case kAuthentication:
        authentication = ByteReader(option.Value()).U16Be();
        if (authentication == PPP_CHAP_PROTOCOL) {
          NetTrace("PPP_CHAP_PROTOCOL");
        } else if (authentication == PPP_PAP_PROTOCOL) {
          NetTrace("PPP_PAP_PROTOCOL");
        } else {
          PPP_Write_Option(nak, kAuthentication, ByteWriter().U16Be(PPP_PAP_PROTOCOL).View());
        }
        break;
      case kMagicNumber:
        if (IsOwnMagicNumber(session, option)) WriteMagicNumber(nak, NewMagicNumber());
        break;
      default:
        reject.Append(option.whole);
    }
  }

  if (nak.Size() != 0) {
    LCP_Send_Config_Nak(session, request, nak.View());
  } else if (reject.Size() != 0) {
    LCP_Send_Config_Reject(session, request, reject.View());
  } else {
    session.Lcp.AuthProtocol = authentication;
    LCP_Send_Config_Ack(session, request);
    return true;
  }
  return false;
}

// Our requests never change their options; only the magic number is drawn anew.
PppVerdict LCP_Configure_Nak_Check(PPP_SESSION& session, const LCP_PACKET& nak, Options options) {
  for (const PppOption& option : options) {
    if (!IsOwnMagicNumber(session, option)) continue;
    ByteWriter other;
    WriteMagicNumber(other, NewMagicNumber());
    LCP_Send_Config_Nak(session, nak, other.View());
    return PppVerdict::kAnswered;
  }
  return PppVerdict::kAskAgain;
}

PppVerdict LCP_Configure_Reject_Check(PPP_SESSION&, const LCP_PACKET&, Options) {
  return PppVerdict::kAskAgain;
}

void LCP_Send_Echo_Reply(PPP_SESSION& session, const LCP_PACKET& request) {
  ByteReader in(request.data);
  in.U32Be();  // The peer's magic number.
  if (!in.Ok()) return;
  PPP_Send(session, PPP_LCP_PROTOCOL, kEchoReply, request.identifier,
           ByteWriter().U32Be(session.Lcp.MagicNumber).Append(in.Rest()).View());
}

void WhileNegotiating(PPP_SESSION& session, const LCP_PACKET& packet) {
  PPP_STATE& state = session.Lcp.LCPCurrentState;
  const PppNegotiator lcp{
      .state = state,
      .requests = session.Lcp.Requests,
      .send_request = LCP_Send_Config_Req,
      .check_request = LCP_Configure_Req_Check,
      .check_nak = LCP_Configure_Nak_Check,
      .check_reject = LCP_Configure_Reject_Check,
  };
  if (PPP_Negotiate(session, lcp, packet)) return;

  if (packet.code == kCodeReject) {
    if (state == OPENED) LCP_Send_Terminate_Req(session, PPP_LCP_PROTOCOL);
    state = state == OPENED ? STOPPING : STOPPED;
  } else if (packet.code == kEchoRequest) {
    LCP_Send_Echo_Reply(session, packet);
  } else if (packet.code != kDiscardRequest && !(packet.code == kEchoReply && state == OPENED)) {
    LCP_Send_Code_Reject(session, packet);
  }
}

void WhileEnding(PPP_SESSION& session, const LCP_PACKET& packet) {
  PPP_STATE& state = session.Lcp.LCPCurrentState;
  switch (packet.code) {
    case kConfigureRequest:
    case kConfigureAck:
    case kConfigureNak:
    case kConfigureReject:
    case kEchoRequest:
    case kDiscardRequest:
      break;
    case kTerminateRequest:
      LCP_Send_Terminate_Ack(session, packet);
      if (state == STOPPING) state = STARTING;
      break;
    case kTerminateAck:
    case kCodeReject:
      state = state == CLOSING ? CLOSED : STOPPED;
      break;
    default:
      LCP_Send_Code_Reject(session, packet);
  }
}

constexpr PppStateRow LCP_State_Table[] = {
    {CLOSING, WhileEnding},       {STOPPING, WhileEnding},      {REQ_SENT, WhileNegotiating},
    {ACK_RCVD, WhileNegotiating}, {ACK_SENT, WhileNegotiating}, {OPENED, WhileNegotiating},
};

}  // namespace

void PPP_LCP_Interpret(PPP_SESSION& session, const LCP_PACKET& packet) {
  PPP_Run_State(LCP_State_Table, session.Lcp.LCPCurrentState, session, packet);
}

void LCP_Send_Config_Req(PPP_SESSION& session) {
  LCP_SERVICE& lcp = session.Lcp;
  lcp.MagicNumber = NewMagicNumber();
  ByteWriter options;
  if (session.Config.MruEnabled)
    PPP_Write_Option(options, kMru, ByteWriter().U16Be(session.Config.MRU).View());
  WriteMagicNumber(options, lcp.MagicNumber);
  if (!PPP_Send_Request(session, lcp.Requests, PPP_LCP_PROTOCOL, kConfigureRequest, options.View()))
    lcp.LCPCurrentState = STOPPED;
}

void LCP_Send_Protocol_Reject(PPP_SESSION& session, ByteView payload) {
  constexpr size_t kIdentifierOffset = 3;
  const uint8_t identifier = LoadAs<uint8_t>(payload, kIdentifierOffset).value_or(0);
  PPP_Send(session, PPP_LCP_PROTOCOL, kProtocolReject, identifier, payload);
}
