#include "update/net/net_client.h"

#include <cstddef>
#include <type_traits>

#include "platform/uefi/handles.h"

// Of() steps back from a member to the client, which needs the client's layout to be plain.
static_assert(std::is_standard_layout_v<NetClient>);

namespace {

template <typename Interface>
NetClient& ClientOf(Interface* This, size_t offset) {
  return *reinterpret_cast<NetClient*>(reinterpret_cast<std::byte*>(This) - offset);
}

}  // namespace

NetClient::NetClient()
    : CableInterface(NetCableOperations()),
      PppoeInterface(NetPppoeOperations()),
      DnsInterface(NetDnsOperations()),
      HttpInterface(NetHttpOperations()),
      DownloadInterface(NetDownloadOperations()) {
  DownloadInterface.FileName = file_name;
}

NetClient::~NetClient() {
  if (!published_on) return;
  published.Active = false;
  UninstallProtocol(published_on, &published);
}

NetClient& NetClient::Of(VornCableProtocol* This) {
  return ClientOf(This, offsetof(NetClient, CableInterface));
}

NetClient& NetClient::Of(VornPppoeProtocol* This) {
  return ClientOf(This, offsetof(NetClient, PppoeInterface));
}

NetClient& NetClient::Of(VornDnsProtocol* This) {
  return ClientOf(This, offsetof(NetClient, DnsInterface));
}

NetClient& NetClient::Of(VornHttpProtocol* This) {
  return ClientOf(This, offsetof(NetClient, HttpInterface));
}

NetClient& NetClient::Of(VornDownloadProtocol* This) {
  return ClientOf(This, offsetof(NetClient, DownloadInterface));
}
