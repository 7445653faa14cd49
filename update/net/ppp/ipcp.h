// The IP Control Protocol (RFC 1332), with the name server options of RFC 1877.
#pragma once

#include "update/net/ppp/ppp_session.h"

void PPP_NCP_IP_Interpret(PPP_SESSION& session, const LCP_PACKET& packet);

void NCP_IP_Send_Config_Req(PPP_SESSION& session);
