// What LCP and IPCP share: sending, and the middle of RFC 1661's option negotiation.
#pragma once

#include <span>

#include "platform/base/byte_writer.h"
#include "update/net/ppp/ppp_session.h"

// Data that would not fit the link is cut.
void PPP_Send(PPP_SESSION& session, uint16_t protocol, uint8_t code, uint8_t identifier,
              ByteView data);

// Sends under a new identifier. Returns false, and sends nothing, once the protocol has had its
// share of requests.
bool PPP_Send_Request(PPP_SESSION& session, PppRequests& requests, uint16_t protocol, uint8_t code,
                      ByteView data);

void PPP_Write_Option(ByteWriter& out, uint8_t type, ByteView value);

// Answers, in the protocol of the packet that they answer.
void LCP_Send_Config_Ack(PPP_SESSION& session, const LCP_PACKET& request);
void LCP_Send_Config_Nak(PPP_SESSION& session, const LCP_PACKET& request, ByteView options);
void LCP_Send_Config_Reject(PPP_SESSION& session, const LCP_PACKET& request, ByteView options);
void LCP_Send_Terminate_Ack(PPP_SESSION& session, const LCP_PACKET& request);
void LCP_Send_Code_Reject(PPP_SESSION& session, const LCP_PACKET& packet);

void LCP_Send_Terminate_Req(PPP_SESSION& session, uint16_t protocol);

// What a look at the options of a Nak or Reject concludes.
enum class PppVerdict { kAskAgain, kAnswered, kGiveUp };

// One protocol's part in the negotiation.
struct PppNegotiator {
  using Options = std::span<const PppOption>;

  PPP_STATE& state;
  PppRequests& requests;
  void (*send_request)(PPP_SESSION&);
  // Answers the peer's request; true when that was an Ack.
  bool (*check_request)(PPP_SESSION&, const LCP_PACKET&, Options);
  void (*note_ack)(PPP_SESSION&, Options);  // Optional.
  PppVerdict (*check_nak)(PPP_SESSION&, const LCP_PACKET&, Options);
  PppVerdict (*check_reject)(PPP_SESSION&, const LCP_PACKET&, Options);
};

// Handles the codes from Configure-Request to Terminate-Ack, in the states from REQ_SENT to OPENED.
// Returns false for any other code.
bool PPP_Negotiate(PPP_SESSION& session, const PppNegotiator& protocol, const LCP_PACKET& packet);

// A state that has no row ignores every packet.
struct PppStateRow {
  PPP_STATE state;
  void (*handler)(PPP_SESSION&, const LCP_PACKET&);
};

void PPP_Run_State(std::span<const PppStateRow> table, PPP_STATE state, PPP_SESSION& session,
                   const LCP_PACKET& packet);
