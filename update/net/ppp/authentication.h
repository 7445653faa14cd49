// Proving who we are, by PAP (RFC 1334) or by CHAP with MD5 (RFC 1994). We never ask the peer to.
#pragma once

#include "update/net/ppp/ppp_session.h"

void PAP_Send_Authentication(PPP_SESSION& session);
void PPP_PAP_Interpret(PPP_SESSION& session, const LCP_PACKET& packet);
void PPP_CHAP_Interpret(PPP_SESSION& session, const LCP_PACKET& packet);
