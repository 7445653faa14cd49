// DNS messages (RFC 1035): one question for an IPv4 address, and its answer.
#pragma once

#include <string_view>

#include "platform/base/bytes.h"
#include "platform/uefi/protocols/network.h"

// Nothing for a name with an empty label, a label over 31 characters, or a query over 128 bytes.
std::optional<Bytes> DnsBuildQuery(uint16_t transaction_id, std::string_view host);

struct DnsAnswer {
  std::optional<EFI_IPv4_ADDRESS> address;
  const char* complaint = nullptr;  // Why there is none.
  // The response carries another query's transaction id: it answers nothing that was asked here.
  bool other_query = false;
};

// The first address record of a response to `query`.
DnsAnswer DnsReadResponse(ByteView query, ByteView response);
