// The client's side of PPP, as a state machine that knows nothing of the firmware: packets and
// half-second ticks go in, packets come out. It opens the link (LCP), proves who we are if the peer
// asks (PAP or CHAP) and obtains an address (IPCP). Carrying IP is not its job.
#pragma once

#include <functional>

#include "platform/vendor/pppoe_data.h"
#include "update/net/net_protocols.h"
#include "update/net/ppp/ppp_packet.h"

enum class PPP_STATE : uint8_t {
  INITIAL,
  STARTING,
  CLOSED,
  STOPPED,
  CLOSING,
  STOPPING,
  REQ_SENT,
  ACK_RCVD,
  ACK_SENT,
  OPENED
};

// The protocol that is negotiating now.
enum class PPP_PROTOCOL_ID : uint16_t { kNone, kLcp, kPap, kChap, kIpcp };

enum class PPPOE_FAIL : uint16_t {
  kNone,
  DISCOVERY_FAIL,
  LCP_FAIL,
  PAP_FAIL,
  CHAP_FAIL,
  IPCP_FAIL
};

// The requests that one protocol has sent. Only an answer to the last one counts.
struct PppRequests {
  uint8_t count = 0;
  uint8_t last_identifier = 0;
  uint8_t refusals = 0;  // The peer's requests that we answered with a Nak or Reject in a row.
};

struct LCP_SERVICE {
  PPP_STATE LCPCurrentState = PPP_STATE::INITIAL;
  PppRequests Requests;
  uint32_t MagicNumber = 0;
  uint16_t AuthProtocol = 0;  // What the peer asked for; 0 for nothing.
};

enum class PppAuthResult : uint8_t { kPending, kAccepted, kRefused };

struct PAP_SERVICE {
  PppAuthResult Result = PppAuthResult::kPending;
  PppRequests Requests;
};

struct CHAP_SERVICE {
  PppAuthResult Result = PppAuthResult::kPending;
};

struct IPCP_SERVICE {
  PPP_STATE IPCPCurrentState = PPP_STATE::INITIAL;
  PppRequests Requests;
  bool PrimaryDnsEnabled = true;
  bool SecondaryDnsEnabled = true;
  bool AddressAssigned = false;  // The peer has answered for IpAddress.
  EFI_IPv4_ADDRESS IpAddress{};
  EFI_IPv4_ADDRESS PrimaryDns{};
  EFI_IPv4_ADDRESS SecondaryDns{};
};

struct PPP_SESSION {
  PPPOE_CONFIG& Config;  // The credentials are read from here, and never copied.
  std::function<void(uint16_t protocol, ByteView packet)> Send;

  PPP_PROTOCOL_ID Phase = PPP_PROTOCOL_ID::kNone;
  PPPOE_FAIL Failure = PPPOE_FAIL::kNone;
  uint8_t Identifier = 0;
  uint32_t TicksInPhase = 0;
  uint32_t TicksSinceRequest = 0;

  LCP_SERVICE Lcp;
  PAP_SERVICE Pap;
  CHAP_SERVICE Chap;
  IPCP_SERVICE Ipcp;
};

// The link beneath is there: from now on the peer's LCP packets are answered.
void PPP_Link_Up(PPP_SESSION& session);

// Starts our side of the negotiation, which goes on until PPP_Is_Open or a Failure.
void PPP_Open(PPP_SESSION& session);
bool PPP_Is_Open(const PPP_SESSION& session);

// `payload` is a protocol number and its packet.
void PPP_Interpret(PPP_SESSION& session, ByteView payload);
void PPP_Tick(PPP_SESSION& session);
