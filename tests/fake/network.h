// A network card with DHCP4, UDP4 and TCP4 on it, and one server behind it, which leases
// `station`, answers every name with its own address and serves files over HTTP; a connection to
// any other address is not answered. Each operation completes at once; the calls of faults.h make
// one fail through its completion token (DHCP4's through a lease that is not bound), as a lost
// connection would.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/uefi/protocols/network.h"

namespace fake {

struct Network {
  EFI_HANDLE card = nullptr;
  EFI_IPv4_ADDRESS server = {{10, 0, 2, 2}};
  EFI_IPv4_ADDRESS station = {{10, 0, 2, 15}};
  // By the path of the request; others are answered with 404.
  std::map<std::string, Bytes> files;
  // The requests, in order.
  std::vector<std::string> requests;
  // A slow server: each receive brings so many bytes at most, and takes so long. 0: as they come.
  size_t drip_bytes = 0;
  uint64_t drip_ms = 0;
  // So many datagrams with another query's transaction id come before each name's answer.
  size_t stray_dns_answers = 0;
};

Network& AddNetwork();

}  // namespace fake
