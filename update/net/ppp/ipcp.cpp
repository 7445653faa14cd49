#include "update/net/ppp/ipcp.h"

#include "update/net/net_support.h"
#include "update/net/ppp/negotiation.h"

namespace {

using enum PPP_STATE;
using Options = PppNegotiator::Options;

enum IpcpOption : uint8_t {
  NCP_IP_ADDRESS = 3,
  NCP_PRIMARY_DNS_ADDRESS = 129,
  NCP_SECONDARY_DNS_ADDRESS = 131
};

// Where an option's address is kept; null for an option that is unknown or of the wrong size.
EFI_IPv4_ADDRESS* FieldOf(IPCP_SERVICE& ipcp, const PppOption& option) {
  if (option.Value().size() != sizeof(EFI_IPv4_ADDRESS)) return nullptr;
  if (option.type == NCP_IP_ADDRESS) return &ipcp.IpAddress;
  if (option.type == NCP_PRIMARY_DNS_ADDRESS) return &ipcp.PrimaryDns;
  return option.type == NCP_SECONDARY_DNS_ADDRESS ? &ipcp.SecondaryDns : nullptr;
}

EFI_IPv4_ADDRESS AddressOf(const PppOption& option) {
  return LoadAs<EFI_IPv4_ADDRESS>(option.Value()).value_or(EFI_IPv4_ADDRESS{});
}

// What the peer's request offers, as the field that it fills is named on the wire.
void TraceOffered(const PppOption& option) {
  switch (option.type) {
    case NCP_IP_ADDRESS:
      return NetTraceAddress("PPPoE NCP_IP_ADDRESS IP = ", AddressOf(option));
    case NCP_PRIMARY_DNS_ADDRESS:
      return NetTraceAddress("PPPoE NCP_PRIMARY_DNS_ADDRESS IP = ", AddressOf(option));
    default:
      return NetTraceAddress("PPPoE NCP_SECONDARY_DNS_ADDRESS IP = ", AddressOf(option));
  }
}

bool NCP_Configure_Req_Check(PPP_SESSION& session, const LCP_PACKET& request, Options options) {
  IPCP_SERVICE& ipcp = session.Ipcp;
  ByteWriter reject;
  for (const PppOption& option : options) {
    EFI_IPv4_ADDRESS* field = FieldOf(ipcp, option);
    if (field) TraceOffered(option);
    if (!field || (field != &ipcp.IpAddress && AddressOf(option).IsZero())) {
      reject.Append(option.whole);
    } else if (!ipcp.AddressAssigned && !AddressOf(option).IsZero()) {
      // The peer's own addresses are our first guess, and must not replace those that it gave us.
      *field = AddressOf(option);
    }
  }
  if (reject.Size() != 0) {
    LCP_Send_Config_Reject(session, request, reject.View());
    return false;
  }
  LCP_Send_Config_Ack(session, request);
  return true;
}

void TakeAddresses(PPP_SESSION& session, Options options) {
  for (const PppOption& option : options) {
    EFI_IPv4_ADDRESS* field = FieldOf(session.Ipcp, option);
    if (field) *field = AddressOf(option);
    if (field == &session.Ipcp.IpAddress) session.Ipcp.AddressAssigned = true;
  }
}

PppVerdict NCP_Configure_Nak_Check(PPP_SESSION& session, const LCP_PACKET& nak, Options options) {
  TakeAddresses(session, options);
  ByteWriter reject;
  for (const PppOption& option : options) {
    if (!FieldOf(session.Ipcp, option)) reject.Append(option.whole);
  }
  if (reject.Size() == 0) return PppVerdict::kAskAgain;
  LCP_Send_Config_Reject(session, nak, reject.View());
  return session.Ipcp.IPCPCurrentState == OPENED ? PppVerdict::kAskAgain : PppVerdict::kAnswered;
}

PppVerdict NCP_IP_Configure_Reject_Check(PPP_SESSION& session, const LCP_PACKET&, Options options) {
  NetTrace("NCP_IP_Configure_Reject_Check");
  for (const PppOption& option : options) {
    if (option.type == NCP_IP_ADDRESS) return PppVerdict::kGiveUp;
    if (option.type == NCP_PRIMARY_DNS_ADDRESS) session.Ipcp.PrimaryDnsEnabled = false;
    if (option.type == NCP_SECONDARY_DNS_ADDRESS) session.Ipcp.SecondaryDnsEnabled = false;
  }
  return PppVerdict::kAskAgain;
}

void WhileNegotiating(PPP_SESSION& session, const LCP_PACKET& packet) {
  const PppNegotiator ipcp{
      .state = session.Ipcp.IPCPCurrentState,
      .requests = session.Ipcp.Requests,
      .send_request = NCP_IP_Send_Config_Req,
      .check_request = NCP_Configure_Req_Check,
      .note_ack = TakeAddresses,
      .check_nak = NCP_Configure_Nak_Check,
      .check_reject = NCP_IP_Configure_Reject_Check,
  };
  const PPP_STATE before = ipcp.state;
  if (!PPP_Negotiate(session, ipcp, packet)) LCP_Send_Code_Reject(session, packet);
  if (packet.code == kConfigureAck && before == ACK_SENT && ipcp.state == OPENED)
    NetTrace("IPCP Current State = OPENED");
  // The link is of no use without an address.
  if (ipcp.state == STOPPED) session.Lcp.LCPCurrentState = STOPPED;
}

void WhileStopping(PPP_SESSION& session, const LCP_PACKET& packet) {
  switch (packet.code) {
    case kConfigureRequest:
    case kConfigureAck:
    case kConfigureNak:
    case kEchoReply:
      break;
    case kTerminateRequest:
      LCP_Send_Terminate_Ack(session, packet);
      session.Ipcp.IPCPCurrentState = session.Lcp.LCPCurrentState = STARTING;
      break;
    case kConfigureReject:
    case kTerminateAck:
      session.Ipcp.IPCPCurrentState = session.Lcp.LCPCurrentState = STOPPED;
      break;
    default:
      LCP_Send_Code_Reject(session, packet);
  }
}

constexpr PppStateRow NCP_IP_State_Table[] = {
    {STOPPING, WhileStopping},    {REQ_SENT, WhileNegotiating}, {ACK_RCVD, WhileNegotiating},
    {ACK_SENT, WhileNegotiating}, {OPENED, WhileNegotiating},
};

}  // namespace

void PPP_NCP_IP_Interpret(PPP_SESSION& session, const LCP_PACKET& packet) {
  NetTrace("PPP NCP IP Interpret");
  PPP_Run_State(NCP_IP_State_Table, session.Ipcp.IPCPCurrentState, session, packet);
}

void NCP_IP_Send_Config_Req(PPP_SESSION& session) {
  NetTrace("NCP_IP_Send_Config_Req");
  IPCP_SERVICE& ipcp = session.Ipcp;
  ByteWriter options;
  PPP_Write_Option(options, NCP_IP_ADDRESS, AsBytes(ipcp.IpAddress));
  if (ipcp.PrimaryDnsEnabled)
    PPP_Write_Option(options, NCP_PRIMARY_DNS_ADDRESS, AsBytes(ipcp.PrimaryDns));
  if (ipcp.SecondaryDnsEnabled)
    PPP_Write_Option(options, NCP_SECONDARY_DNS_ADDRESS, AsBytes(ipcp.SecondaryDns));
  if (!PPP_Send_Request(session, ipcp.Requests, PPP_IPCP_PROTOCOL, kConfigureRequest,
                        options.View()))
    ipcp.IPCPCurrentState = STOPPED;
}
