// The connection of the internet update, step by step: the link (a DHCP lease, a PPPoE session or
// typed addresses), the name of the update server, and the HTTP connection to it.

#include "update/zoflash/internet_link.h"

#include <cstring>

#include "engine/core/lib/print.h"
#include "platform/uefi/owners.h"
#include "platform/vendor/board_variables.h"
#include "update/net/http/http_client.h"
#include "update/net/net_support.h"
#include "update/zoflash/internet_page.h"
#include "update_servers.h"

namespace {

// The look-ups that a wired or typed name server may take when it does not answer.
constexpr uint32_t kMostLookUpRetries = 2;
constexpr EFI_IPv4_ADDRESS kHostMask = {{255, 255, 255, 255}};
constexpr char kIndexPrefix[] = "/pub/VORN/mb/idx";
constexpr char kFactoryFolder[] = "/AM4/private/";
constexpr char kReleaseFolder[] = "/Z2/";
constexpr char kBoardSeries[] = "KAL-Z990M-ACE-SERIES";
constexpr char kIndexSuffix[] = ".idx";
constexpr uint8_t kFactoryActive = 1;

struct DeviceList {
  PoolPtr<EFI_HANDLE> handles;
  size_t count = 0;

  EFI_HANDLE Chosen() const {
    const size_t index = ZoFlashUseSecondDevice ? 1 : 0;
    return index < count ? handles.get()[index] : nullptr;
  }
};

struct Link {
  EFI_HANDLE handle = nullptr;  // Where the five protocols are installed, for good.
  VornCableProtocol* cable = nullptr;
  VornPppoeProtocol* pppoe = nullptr;
  VornDnsProtocol* dns = nullptr;
  VornHttpProtocol* http = nullptr;
  VornDownloadProtocol* download = nullptr;

  DeviceList cards;  // Of the link: the cable's or PPPoE's.
  DeviceList dns_cards;
  DeviceList http_cards;

  NET_IP_CONFIG ip{};          // A lease fills it; typed addresses fill it with `typed_route`.
  bool ip_from_lease = false;  // Its route table is then the cable's, in the pool.
  NET_ROUTE typed_route{};
  EFI_IPv4_ADDRESS dns_server{};
  EFI_IPv4_ADDRESS station{};
  EFI_IPv4_ADDRESS mask{};
  uint32_t dns_retries = 0;

  PPPOE_CONFIG pppoe_config{};
  PPPOE_SERVICE* session = nullptr;
};

Link net_link;

void ForgetLease() {
  if (net_link.ip_from_lease && net_link.ip.RouteTable) gBS->FreePool(net_link.ip.RouteTable);
  net_link.ip = {};
  net_link.ip_from_lease = false;
}

EFI_STATUS List(DeviceList& list, EFI_STATUS status, size_t count, EFI_HANDLE* handles) {
  list.handles.reset(handles);
  list.count = EFI_ERROR(status) ? 0 : count;
  if (!EFI_ERROR(status) && count == 0) return EFI_NOT_FOUND;
  return status;
}

template <typename Interface, typename Operation>
EFI_STATUS ListDevices(DeviceList& list, Interface* interface, Operation operation) {
  size_t count = 0;
  EFI_HANDLE* handles = nullptr;
  const EFI_STATUS status = operation(interface, &count, &handles);
  return List(list, status, count, handles);
}

template <typename Protocol>
EFI_STATUS Open(Protocol*& interface) {
  void* opened = nullptr;
  const EFI_STATUS status =
      gBS->OpenProtocol(net_link.handle, &Protocol::kGuid, &opened, gImageHandle, net_link.handle,
                        EFI_OPEN_PROTOCOL_BY_DRIVER);
  // An earlier attempt opened it already, and the interface is the same.
  if (EFI_ERROR(status) && status != EFI_ALREADY_STARTED) return status;
  if (!opened) return EFI_NOT_FOUND;
  interface = static_cast<Protocol*>(opened);
  return EFI_SUCCESS;
}

// Wired: the lease, from the first card or, when there are exactly two, from the second.
EFI_STATUS StartWired() {
  RETURN_IF_ERROR(ListDevices(net_link.cards, net_link.cable, net_link.cable->DeviceHandle));
  ZoFlashUseSecondDevice = false;
  ForgetLease();
  EFI_STATUS status = net_link.cable->Start(net_link.cable, net_link.cards.Chosen(), &net_link.ip);
  if (EFI_ERROR(status) && net_link.cards.count == 2) {
    ZoFlashUseSecondDevice = true;
    ForgetLease();
    status = net_link.cable->Start(net_link.cable, net_link.cards.Chosen(), &net_link.ip);
  }
  net_link.ip_from_lease = !EFI_ERROR(status);
  if (EFI_ERROR(status)) return status;
  // The lease's name server is not used: the build names the one for wired links.
  net_link.dns_server = kFallbackResolver;
  net_link.station = net_link.ip.StationAddress;
  net_link.mask = net_link.ip.SubnetMask;
  return EFI_SUCCESS;
}

void CopyCredential(const TextField& field, char (&target)[41]) {
  const size_t length = std::min<size_t>(field.text.size(), kZoFlashLongestCredential);
  for (size_t i = 0; i < length; ++i) target[i] = static_cast<char>(field.text[i] & 0xFF);
  target[length] = '\0';
}

// PPPoE: a session, which gives the station's address and the name server.
EFI_STATUS StartPppoe(ZoFlashOutcome& outcome) {
  outcome = ZoFlashOutcome::kNoLink;
  RETURN_IF_ERROR(ListDevices(net_link.cards, net_link.pppoe, net_link.pppoe->DeviceHandle));
  ZoFlashUseSecondDevice = false;
  SecureWipe({reinterpret_cast<uint8_t*>(&net_link.pppoe_config), sizeof net_link.pppoe_config});
  net_link.pppoe_config = {};
  CopyCredential(ZoFlashAccount, net_link.pppoe_config.Login_Name);
  CopyCredential(ZoFlashPassword, net_link.pppoe_config.Login_Password);

  const auto begin = [&](ZoFlashOutcome& step) {
    step = ZoFlashOutcome::kNoLink;
    RETURN_IF_ERROR(net_link.pppoe->PPPOEInit(net_link.pppoe, net_link.cards.Chosen(),
                                              &net_link.session, &net_link.pppoe_config));
    step = ZoFlashOutcome::kLinkFailed;
    return net_link.pppoe->Discovery(net_link.pppoe, net_link.session);
  };
  const auto session = [&] {
    return net_link.pppoe->Session(net_link.pppoe, net_link.session, &net_link.station,
                                   &net_link.dns_server);
  };
  EFI_STATUS status = begin(outcome);
  if (EFI_ERROR(status) && net_link.cards.count == 2) {
    ZoFlashUseSecondDevice = true;
    status = begin(outcome);
  }
  if (!EFI_ERROR(status)) {
    status = session();
    if (EFI_ERROR(status) && net_link.cards.count == 2 && !ZoFlashUseSecondDevice) {
      ZoFlashUseSecondDevice = true;
      status = begin(outcome);
      if (!EFI_ERROR(status)) status = session();
    }
  }
  if (EFI_ERROR(status)) return status;
  net_link.mask = kHostMask;
  return EFI_SUCCESS;
}

// Fixed: the typed addresses, through the same reading of a text as the HTTP protocol's.
EFI_STATUS TakeTypedAddresses() {
  EFI_IPv4_ADDRESS addresses[kTypedCount] = {};
  for (size_t i = 0; i < kTypedCount; ++i) {
    const uint16_t* octets = ZoFlashTypedOctets[i];
    const std::u16string text =
        LibFormat(u"%d.%d.%d.%d", octets[0], octets[1], octets[2], octets[3]);
    RETURN_IF_ERROR(net_link.http->StrToIp(text.c_str(), &addresses[i]));
  }
  net_link.station = addresses[kTypedIp];
  net_link.mask = addresses[kTypedMask];
  net_link.typed_route = {.GatewayAddress = addresses[kTypedGateway]};
  net_link.dns_server = addresses[kTypedDns];
  ForgetLease();
  net_link.ip = {.StationAddress = net_link.station,
                 .SubnetMask = net_link.mask,
                 .RouteTableSize = 1,
                 .RouteTable = &net_link.typed_route};
  return EFI_SUCCESS;
}

const NET_IP_CONFIG* Routes() {
  return ZoFlashConnectionType == ZoFlashLinkType::kPppoe ? nullptr : &net_link.ip;
}

// The name of the server, asked again of the build's resolver when the first one is silent.
EFI_STATUS LookUp() {
  net_link.dns_retries = 0;
  NetDnsServerAddress = net_link.dns_server;
  NetStationAddress = net_link.station;
  for (;;) {
    DNS_DATA* dns = nullptr;
    RETURN_IF_ERROR(net_link.dns->DNSInit(net_link.dns, &dns, net_link.mask));
    RETURN_IF_ERROR(
        net_link.dns->DNSConnect(net_link.dns, net_link.dns_cards.Chosen(), Routes(), dns));
    const EFI_STATUS status = net_link.dns->GetIPbyName(net_link.dns, dns, ZoFlashServerHost);
    // An answer without an address leaves nothing to connect to.
    if (status == kNetNoAddress) return EFI_NOT_FOUND;
    if (status != EFI_TIMEOUT || net_link.dns_retries >= kMostLookUpRetries) return status;
    ++net_link.dns_retries;
    NetDnsServerAddress = kFallbackResolver;
  }
}

EFI_STATUS ConnectHttp() {
  RETURN_IF_ERROR(ListDevices(net_link.http_cards, net_link.http, net_link.http->DeviceHandle));
  HTTP_DATA* http = nullptr;
  RETURN_IF_ERROR(net_link.http->HTTPInit(net_link.http, &http, net_link.station, net_link.mask));
  RETURN_IF_ERROR(
      net_link.http->HTTPConnect(net_link.http, net_link.http_cards.Chosen(), Routes(), http));
  net_link.http->HTTPptr = http;
  net_link.download->HTTPptr = http;
  return EFI_SUCCESS;
}

EFI_STATUS Fail(ZoFlashOutcome outcome, EFI_STATUS status) {
  ZoFlashDisconnect(outcome);
  return status;
}

}  // namespace

EFI_STATUS ZoFlashInstallNetProtocols() {
  if (!net_link.handle) {
    RETURN_IF_ERROR(gBS->InstallMultipleProtocolInterfaces(
        &net_link.handle, &VornDnsProtocol::kGuid, &DnsInterface, &VornHttpProtocol::kGuid,
        &HttpInterface, &VornPppoeProtocol::kGuid, &PppoeInterface, &VornCableProtocol::kGuid,
        &CableInterface, &VornDownloadProtocol::kGuid, &DownloadInterface, nullptr));
  }
  DnsInterface.ImageHandle = HttpInterface.ImageHandle = PppoeInterface.ImageHandle =
      CableInterface.ImageHandle = gImageHandle;
  DnsInterface.Handle = HttpInterface.Handle = PppoeInterface.Handle = net_link.handle;
  RETURN_IF_ERROR(Open(net_link.dns));
  RETURN_IF_ERROR(Open(net_link.http));
  RETURN_IF_ERROR(Open(net_link.pppoe));
  RETURN_IF_ERROR(Open(net_link.cable));
  return Open(net_link.download);
}

EFI_STATUS ZoFlashConnect() {
  if (!net_link.cable || !net_link.pppoe || !net_link.dns || !net_link.http || !net_link.download)
    return Fail(ZoFlashOutcome::kNoLink, EFI_NOT_READY);

  switch (ZoFlashConnectionType) {
    case ZoFlashLinkType::kPppoe: {
      ZoFlashOutcome outcome = ZoFlashOutcome::kNoLink;
      if (const EFI_STATUS status = StartPppoe(outcome); EFI_ERROR(status)) {
        // A session whose discovery failed is ended with the rest.
        return Fail(outcome, status);
      }
      break;
    }
    case ZoFlashLinkType::kFixed:
      if (const EFI_STATUS status = TakeTypedAddresses(); EFI_ERROR(status))
        return Fail(ZoFlashOutcome::kNoLink, status);
      break;
    default:
      if (const EFI_STATUS status = StartWired(); EFI_ERROR(status))
        return Fail(ZoFlashOutcome::kNoLink, status);
      break;
  }

  if (const EFI_STATUS status =
          ListDevices(net_link.dns_cards, net_link.dns, net_link.dns->DNSDeviceHandle);
      EFI_ERROR(status) || !net_link.dns_cards.Chosen()) {
    return Fail(ZoFlashOutcome::kLinkFailed, EFI_ERROR(status) ? status : EFI_NOT_FOUND);
  }
  if (const EFI_STATUS status = LookUp(); EFI_ERROR(status)) {
    NetTrace("The update server's name was not found: %r", status);
    // The caller tries typed addresses once more on the second card.
    if (ZoFlashConnectionType == ZoFlashLinkType::kFixed) return status;
    return Fail(ZoFlashOutcome::kLinkFailed, status);
  }
  if (const EFI_STATUS status = ConnectHttp(); EFI_ERROR(status))
    return Fail(ZoFlashOutcome::kLinkFailed, status);

  ZoFlashConnected = true;
  ZoFlashConnectedType = ZoFlashConnectionType;
  return EFI_SUCCESS;
}

void ZoFlashTearDown() {
  if (net_link.http && net_link.http->HTTPptr) {
    net_link.http->Disconnect(net_link.http, net_link.http->HTTPptr);
    net_link.http->HTTPptr = nullptr;
  }
  if (net_link.download) net_link.download->HTTPptr = nullptr;
  const ZoFlashLinkType type = ZoFlashConnected ? ZoFlashConnectedType : ZoFlashConnectionType;
  if (type == ZoFlashLinkType::kPppoe) {
    if (net_link.pppoe && net_link.session) net_link.pppoe->Stop(net_link.pppoe, net_link.session);
    net_link.session = nullptr;
  } else if (type == ZoFlashLinkType::kDhcp && net_link.cable) {
    net_link.cable->Stop(net_link.cable);
  }
  SecureWipe({reinterpret_cast<uint8_t*>(&net_link.pppoe_config), sizeof net_link.pppoe_config});
  ForgetLease();
  net_link.cards = {};
  net_link.dns_cards = {};
  net_link.http_cards = {};
  ZoFlashConnected = false;
  ZoFlashConnectedType = ZoFlashLinkType::kNone;
}

const char* ZoFlashIndexFolder() {
  using Flag = FactoryTestVariable;
  const std::optional<Flag> flag = ReadVariableAs<Flag>(Flag::kName, Flag::kGuid);
  return !flag || flag->active == kFactoryActive ? kFactoryFolder : kReleaseFolder;
}

EFI_STATUS ZoFlashFetchNewest(IDX_DATA& newest) {
  if (!net_link.http || !net_link.http->HTTPptr) return EFI_NOT_READY;
  const std::string path =
      std::string(kIndexPrefix) + ZoFlashIndexFolder() + kBoardSeries + kIndexSuffix;
  RETURN_IF_ERROR(net_link.http->GET_Idx(net_link.http, net_link.http->HTTPptr, ZoFlashServerHost,
                                         path.c_str()));
  const UpdateIndex& index = net_link.http->HTTPptr->Index;
  // A list that broke off may have hidden a newer release, so it proves nothing.
  if (index.entries.empty() || index.damaged) return EFI_NOT_FOUND;
  newest = index.entries.front();
  return EFI_SUCCESS;
}
