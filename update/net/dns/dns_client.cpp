// Name look-ups: one query and one answer over UDP. The caller retries.

#include "platform/base/scope_exit.h"
#include "update/net/dns/dns_message.h"
#include "update/net/net_client.h"
#include "update/net/net_support.h"
#include "update_servers.h"

struct UDP4_PACK {
  EFI_IPv4_ADDRESS StationAddress;
  EFI_IPv4_ADDRESS SubnetMask;
  EFI_IPv4_ADDRESS DnsServer;
  NetCompletion<EFI_UDP4_TRANSMIT_DATA> Transmit;
  NetCompletion<EFI_UDP4_RECEIVE_DATA> Receive;
  NetChild<EFI_UDP4_PROTOCOL> Udp;
};

struct DNS_DATA {
  EFI_HANDLE ImageHandle;
  UDP4_PACK Pack;
};

void NetRecordDeleter::operator()(DNS_DATA* data) const { delete data; }

namespace {

constexpr uint16_t kDnsPort = 53;
constexpr uint8_t kTimeToLive = 64;
constexpr uint64_t kTimeoutSeconds = 10;

// The record that the client's last DNSInit handed out, when `data` is it.
bool IsCurrent(VornDnsProtocol* self, const DNS_DATA* data) {
  return self && data && data == NetClient::Of(self).dns_data.get();
}

template <typename Data>
EFI_STATUS Await(UDP4_PACK& pack, NetCompletion<Data>& completion, NetWatch& watch) {
  EFI_UDP4_PROTOCOL* udp = pack.Udp.get();
  const EFI_STATUS status = completion.Wait(
      kTimeoutSeconds, [udp] { udp->Poll(udp); }, [&watch] { return watch.Check(); });
  if (EFI_ERROR(status)) udp->Cancel(udp, nullptr);
  return status;
}

EFI_STATUS Transmit(UDP4_PACK& pack, Bytes& query, NetWatch& watch) {
  const auto size = static_cast<uint32_t>(query.size());
  EFI_UDP4_TRANSMIT_DATA data{
      .DataLength = size, .FragmentCount = 1, .Fragment = {size, query.data()}};
  RETURN_IF_ERROR(pack.Udp->Transmit(pack.Udp.get(), pack.Transmit.Arm(&data)));
  return Await(pack, pack.Transmit, watch);
}

EFI_STATUS Receive(UDP4_PACK& pack, Bytes& response, NetWatch& watch) {
  RETURN_IF_ERROR(pack.Udp->Receive(pack.Udp.get(), pack.Receive.Arm()));
  RETURN_IF_ERROR(Await(pack, pack.Receive, watch));
  const EFI_UDP4_RECEIVE_DATA& data = *pack.Receive.packet();
  if (data.FragmentCount != 0) {
    response = ToBytes(
        {static_cast<const uint8_t*>(data.Fragment.FragmentBuffer), data.Fragment.FragmentLength});
  }
  LibBootServices->SignalEvent(data.RecycleSignal);
  return EFI_SUCCESS;
}

EFI_STATUS DNSInit(VornDnsProtocol* self, DNS_DATA** data, EFI_IPv4_ADDRESS subnet_mask) {
  NetTrace("DNS Init Start");
  if (!self || !data) return EFI_INVALID_PARAMETER;
  NetClient& client = NetClient::Of(self);
  client.dns_data = MakeNetRecord<DNS_DATA>();
  DNS_DATA& current = *client.dns_data;
  current.ImageHandle = self->ImageHandle;
  current.Pack.StationAddress = client.NetStationAddress;
  current.Pack.SubnetMask = subnet_mask;
  current.Pack.DnsServer = client.NetDnsServerAddress;
  *data = &current;
  return EFI_SUCCESS;
}

EFI_STATUS DNSConnect(VornDnsProtocol* self, EFI_HANDLE device, const NET_IP_CONFIG* routes,
                      DNS_DATA* data) {
  if (!device) return EFI_ABORTED;
  if (!IsCurrent(self, data)) return EFI_INVALID_PARAMETER;
  UDP4_PACK& pack = data->Pack;
  RETURN_IF_ERROR(NetCheck(pack.Udp.Open(device, data->ImageHandle), "Open Udp4 Protocol Fail"));
  ScopeExit close_on_failure([&] { pack.Udp.Close(); });
  RETURN_IF_ERROR(pack.Transmit.Create());
  RETURN_IF_ERROR(pack.Receive.Create());

  const EFI_UDP4_CONFIG_DATA config{
      .AcceptBroadcast = true,
      .AllowDuplicatePort = true,
      .TimeToLive = kTimeToLive,
      .StationAddress = pack.StationAddress,
      .SubnetMask = pack.SubnetMask,
      .RemoteAddress = pack.DnsServer,
      .RemotePort = kDnsPort,
  };
  RETURN_IF_ERROR(NetCheck(pack.Udp->Configure(pack.Udp.get(), &config), "UDP Configure Fail"));
  RETURN_IF_ERROR(NetCheck(NetAddRoutes(*pack.Udp.get(), NetRoutesOf(routes)),
                           "Udp Add Route Fail, Status = %r"));
  close_on_failure.Dismiss();
  return EFI_SUCCESS;
}

EFI_STATUS GetIPbyName(VornDnsProtocol* self, DNS_DATA* data, const char* host) {
  if (!IsCurrent(self, data) || !host) return EFI_INVALID_PARAMETER;
  if (!data->Pack.Udp) return EFI_NOT_READY;
  std::optional<Bytes> query = DnsBuildQuery(static_cast<uint16_t>(Net_Random32()), host);
  if (!query) return EFI_INVALID_PARAMETER;

  // Each wait keeps its own bound; the watch lets the user give up.
  NetClient& client = NetClient::Of(self);
  NetWatch watch;
  RETURN_IF_ERROR(watch.Begin(2 * kTimeoutSeconds, client.on_waiting));
  RETURN_IF_ERROR(NetCheck(Transmit(data->Pack, *query, watch), "DNSTransmit Fail"));
  DnsAnswer answer;
  do {
    // A late answer to an earlier query, or one forged by a stranger, does not end the wait for
    // the answer to this one: the watch bounds it.
    Bytes response;
    RETURN_IF_ERROR(NetCheck(Receive(data->Pack, response, watch), "DNS Receive Fail: %r"));
    answer = DnsReadResponse(*query, response);
    if (!answer.address) NetTrace(answer.complaint);
  } while (answer.other_query);
  if (!answer.address) return kNetNoAddress;
  client.NetServerAddress = *answer.address;
  NetTraceAddress("RemoteIP = ", client.NetServerAddress);
  return EFI_SUCCESS;
}

EFI_STATUS GetIdxIPbyName(VornDnsProtocol* self, DNS_DATA* data) {
  return GetIPbyName(self, data, kIndexHost);
}

}  // namespace

VornDnsProtocol NetDnsOperations() {
  return {
      .DNSDeviceHandle = NetListDevices<EFI_UDP4_PROTOCOL>,
      .DNSInit = DNSInit,
      .DNSConnect = DNSConnect,
      .GetIPbyName = GetIPbyName,
      .GetIdxIPbyName = GetIdxIPbyName,
  };
}
