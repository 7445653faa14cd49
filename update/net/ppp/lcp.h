// The Link Control Protocol (RFC 1661).
#pragma once

#include "update/net/ppp/ppp_session.h"

void PPP_LCP_Interpret(PPP_SESSION& session, const LCP_PACKET& packet);

void LCP_Send_Config_Req(PPP_SESSION& session);

// `payload` is the unknown protocol's number and its packet.
void LCP_Send_Protocol_Reject(PPP_SESSION& session, ByteView payload);
