// The connection of the internet update, step by step: the link (a DHCP lease, a PPPoE session or
// typed addresses), the name of the update server, and the HTTP connection to it.

#include "update/zoflash/internet_link.h"

#include <cstring>
#include <optional>

#include "engine/core/lib/print.h"
#include "engine/front_end.h"
#include "gui/toolkit/input/input_manager.h"
#include "platform/uefi/owners.h"
#include "platform/vendor/board_variables.h"
#include "update/net/http/http_client.h"
#include "update/net/net_support.h"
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

// Made when the driver starts; it then lives as long as the driver does.
std::optional<InternetLink> net_link;

}  // namespace

void InternetLink::ForgetLease() {
  if (ip_from_lease_ && ip_.RouteTable) LibBootServices->FreePool(ip_.RouteTable);
  ip_ = {};
  ip_from_lease_ = false;
}

namespace {

template <typename List>
EFI_STATUS Take(List& list, EFI_STATUS status, size_t count, EFI_HANDLE* handles) {
  list.handles.reset(handles);
  list.count = EFI_ERROR(status) ? 0 : count;
  if (!EFI_ERROR(status) && count == 0) return EFI_NOT_FOUND;
  return status;
}

template <typename List, typename Interface, typename Operation>
EFI_STATUS ListDevices(List& list, Interface* interface, Operation operation) {
  size_t count = 0;
  EFI_HANDLE* handles = nullptr;
  const EFI_STATUS status = operation(interface, &count, &handles);
  return Take(list, status, count, handles);
}

}  // namespace

InternetLink& ZoFlashLink() {
  if (!net_link) net_link.emplace();
  return *net_link;
}

void ZoFlashStartFresh() { net_link.emplace(); }

EFI_HANDLE InternetLink::Chosen(const DeviceList& list) const {
  const size_t index = ZoFlashUseSecondDevice ? 1 : 0;
  return index < list.count ? list.handles.get()[index] : nullptr;
}

template <typename Protocol>
EFI_STATUS InternetLink::Open(Protocol*& interface) {
  void* opened = nullptr;
  const EFI_STATUS status = LibBootServices->OpenProtocol(
      handle_, &Protocol::kGuid, &opened, gImageHandle, handle_, EFI_OPEN_PROTOCOL_BY_DRIVER);
  // An earlier attempt opened it already, and the interface is the same.
  if (EFI_ERROR(status) && status != EFI_ALREADY_STARTED) return status;
  if (!opened) return EFI_NOT_FOUND;
  interface = static_cast<Protocol*>(opened);
  return EFI_SUCCESS;
}

// Wired: the lease, from the first card or, when there are exactly two, from the second.
EFI_STATUS InternetLink::StartWired() {
  RETURN_IF_ERROR(ListDevices(cards_, vorncable, vorncable->DeviceHandle));
  ZoFlashUseSecondDevice = false;
  ForgetLease();
  EFI_STATUS status = vorncable->Start(vorncable, Chosen(cards_), &ip_);
  // A lease that the user gave up waiting for is not asked of the second card.
  if (EFI_ERROR(status) && status != EFI_ABORTED && cards_.count == 2) {
    ZoFlashUseSecondDevice = true;
    ForgetLease();
    status = vorncable->Start(vorncable, Chosen(cards_), &ip_);
  }
  ip_from_lease_ = !EFI_ERROR(status);
  if (EFI_ERROR(status)) return status;
  // The lease's name server is not used: the build names the one for wired links.
  dns_server_ = kFallbackResolver;
  station_ = ip_.StationAddress;
  mask_ = ip_.SubnetMask;
  return EFI_SUCCESS;
}

namespace {

void CopyCredential(const TextField& field, char (&target)[41]) {
  const size_t length = std::min<size_t>(field.text.size(), kZoFlashLongestCredential);
  for (size_t i = 0; i < length; ++i) target[i] = static_cast<char>(field.text[i] & 0xFF);
  target[length] = '\0';
}

}  // namespace

// PPPoE: a session, which gives the station's address and the name server.
EFI_STATUS InternetLink::StartPppoe(const LinkRequest& request, ZoFlashOutcome& outcome) {
  outcome = ZoFlashOutcome::kNoLink;
  RETURN_IF_ERROR(ListDevices(cards_, vornpppoe, vornpppoe->DeviceHandle));
  ZoFlashUseSecondDevice = false;
  SecureWipe({reinterpret_cast<uint8_t*>(&pppoe_config_), sizeof pppoe_config_});
  pppoe_config_ = {};
  CopyCredential(request.entries.ZoFlashAccount, pppoe_config_.Login_Name);
  CopyCredential(request.entries.ZoFlashPassword, pppoe_config_.Login_Password);

  const auto begin = [&](ZoFlashOutcome& step) {
    step = ZoFlashOutcome::kNoLink;
    RETURN_IF_ERROR(vornpppoe->PPPOEInit(vornpppoe, Chosen(cards_), &session_, &pppoe_config_));
    step = ZoFlashOutcome::kLinkFailed;
    return vornpppoe->Discovery(vornpppoe, session_);
  };
  const auto session = [&] {
    return vornpppoe->Session(vornpppoe, session_, &station_, &dns_server_);
  };
  // A link that the user gave up waiting for is not asked of the second card.
  const auto again = [&](EFI_STATUS status) {
    return EFI_ERROR(status) && status != EFI_ABORTED && cards_.count == 2;
  };
  EFI_STATUS status = begin(outcome);
  if (again(status)) {
    ZoFlashUseSecondDevice = true;
    status = begin(outcome);
  }
  if (!EFI_ERROR(status)) {
    status = session();
    if (again(status) && !ZoFlashUseSecondDevice) {
      ZoFlashUseSecondDevice = true;
      status = begin(outcome);
      if (!EFI_ERROR(status)) status = session();
    }
  }
  if (EFI_ERROR(status)) return status;
  mask_ = kHostMask;
  return EFI_SUCCESS;
}

// Fixed: the typed addresses, through the same reading of a text as the HTTP protocol's.
EFI_STATUS InternetLink::TakeTypedAddresses(const TypedOctets& typed) {
  EFI_IPv4_ADDRESS addresses[kTypedCount] = {};
  for (size_t i = 0; i < kTypedCount; ++i) {
    const uint16_t* octets = typed[i];
    const std::u16string text =
        LibFormat(u"%d.%d.%d.%d", octets[0], octets[1], octets[2], octets[3]);
    RETURN_IF_ERROR(vornhttp->StrToIp(text.c_str(), &addresses[i]));
  }
  station_ = addresses[kTypedIp];
  mask_ = addresses[kTypedMask];
  typed_route_ = {.GatewayAddress = addresses[kTypedGateway]};
  dns_server_ = addresses[kTypedDns];
  ForgetLease();
  ip_ = {.StationAddress = station_,
         .SubnetMask = mask_,
         .RouteTableSize = 1,
         .RouteTable = &typed_route_};
  return EFI_SUCCESS;
}

const NET_IP_CONFIG* InternetLink::Routes() const {
  return attempted_type_ == ZoFlashLinkType::kPppoe ? nullptr : &ip_;
}

// The name of the server, asked again of the build's resolver when the first one is silent.
EFI_STATUS InternetLink::LookUp(const char* host) {
  dns_retries_ = 0;
  client_.NetDnsServerAddress = dns_server_;
  client_.NetStationAddress = station_;
  for (;;) {
    DNS_DATA* dns = nullptr;
    RETURN_IF_ERROR(vorndns->DNSInit(vorndns, &dns, mask_));
    RETURN_IF_ERROR(vorndns->DNSConnect(vorndns, Chosen(dns_cards_), Routes(), dns));
    const EFI_STATUS status = vorndns->GetIPbyName(vorndns, dns, host);
    // An answer without an address leaves nothing to connect to.
    if (status == kNetNoAddress) return EFI_NOT_FOUND;
    if (status != EFI_TIMEOUT || dns_retries_ >= kMostLookUpRetries) return status;
    ++dns_retries_;
    client_.NetDnsServerAddress = kFallbackResolver;
  }
}

EFI_STATUS InternetLink::ConnectHttp() {
  RETURN_IF_ERROR(ListDevices(http_cards_, vornhttp, vornhttp->DeviceHandle));
  HTTP_DATA* http = nullptr;
  RETURN_IF_ERROR(vornhttp->HTTPInit(vornhttp, &http, station_, mask_));
  RETURN_IF_ERROR(vornhttp->HTTPConnect(vornhttp, Chosen(http_cards_), Routes(), http));
  vornhttp->HTTPptr = http;
  download_->HTTPptr = http;
  return EFI_SUCCESS;
}

namespace {

LinkAttempt Fail(ZoFlashOutcome outcome, EFI_STATUS status) { return {status, outcome}; }

}  // namespace

EFI_STATUS InternetLink::ZoFlashInstallNetProtocols() {
  // Esc gives up a wait for the server, while the page waits (`GuiWaitInput`).
  client_.on_waiting = GuiWaitInput::Poll;
  if (!handle_) {
    RETURN_IF_ERROR(LibBootServices->InstallMultipleProtocolInterfaces(
        &handle_, &VornDnsProtocol::kGuid, &client_.DnsInterface, &VornHttpProtocol::kGuid,
        &client_.HttpInterface, &VornPppoeProtocol::kGuid, &client_.PppoeInterface,
        &VornCableProtocol::kGuid, &client_.CableInterface, &VornDownloadProtocol::kGuid,
        &client_.DownloadInterface, nullptr));
  }
  client_.DnsInterface.ImageHandle = client_.HttpInterface.ImageHandle =
      client_.PppoeInterface.ImageHandle = client_.CableInterface.ImageHandle = gImageHandle;
  client_.DnsInterface.Handle = client_.HttpInterface.Handle = client_.PppoeInterface.Handle =
      handle_;
  RETURN_IF_ERROR(Open(vorndns));
  RETURN_IF_ERROR(Open(vornhttp));
  RETURN_IF_ERROR(Open(vornpppoe));
  RETURN_IF_ERROR(Open(vorncable));
  return Open(download_);
}

LinkAttempt InternetLink::ZoFlashConnect(const LinkRequest& request) {
  attempted_type_ = request.type;
  if (!vorncable || !vornpppoe || !vorndns || !vornhttp || !download_)
    return Fail(ZoFlashOutcome::kNoLink, EFI_NOT_READY);

  switch (request.type) {
    case ZoFlashLinkType::kPppoe: {
      ZoFlashOutcome outcome = ZoFlashOutcome::kNoLink;
      if (const EFI_STATUS status = StartPppoe(request, outcome); EFI_ERROR(status)) {
        // A session whose discovery failed is ended with the rest.
        return Fail(outcome, status);
      }
      break;
    }
    case ZoFlashLinkType::kFixed:
      if (const EFI_STATUS status = TakeTypedAddresses(request.entries.ZoFlashTypedOctets);
          EFI_ERROR(status))
        return Fail(ZoFlashOutcome::kNoLink, status);
      break;
    default:
      if (const EFI_STATUS status = StartWired(); EFI_ERROR(status))
        return Fail(ZoFlashOutcome::kNoLink, status);
      break;
  }

  if (const EFI_STATUS status = ListDevices(dns_cards_, vorndns, vorndns->DNSDeviceHandle);
      EFI_ERROR(status) || !Chosen(dns_cards_)) {
    return Fail(ZoFlashOutcome::kLinkFailed, EFI_ERROR(status) ? status : EFI_NOT_FOUND);
  }
  if (const EFI_STATUS status = LookUp(request.host); EFI_ERROR(status)) {
    NetTrace("The update server's name was not found: %r", status);
    // The caller tries typed addresses once more on the second card.
    if (request.type == ZoFlashLinkType::kFixed) return {status, std::nullopt};
    return Fail(ZoFlashOutcome::kLinkFailed, status);
  }
  if (const EFI_STATUS status = ConnectHttp(); EFI_ERROR(status))
    return Fail(ZoFlashOutcome::kLinkFailed, status);

  ZoFlashConnected = true;
  ZoFlashConnectedType = request.type;
  return {};
}

void InternetLink::ZoFlashTearDown() {
  if (vornhttp && vornhttp->HTTPptr) {
    vornhttp->Disconnect(vornhttp, vornhttp->HTTPptr);
    vornhttp->HTTPptr = nullptr;
  }
  if (download_) download_->HTTPptr = nullptr;
  const ZoFlashLinkType type = ZoFlashConnected ? ZoFlashConnectedType : attempted_type_;
  if (type == ZoFlashLinkType::kPppoe) {
    if (vornpppoe && session_) vornpppoe->Stop(vornpppoe, session_);
    session_ = nullptr;
  } else if (type == ZoFlashLinkType::kDhcp && vorncable) {
    vorncable->Stop(vorncable);
  }
  SecureWipe({reinterpret_cast<uint8_t*>(&pppoe_config_), sizeof pppoe_config_});
  ForgetLease();
  cards_ = {};
  dns_cards_ = {};
  http_cards_ = {};
  ZoFlashConnected = false;
  ZoFlashConnectedType = ZoFlashLinkType::kNone;
}

const char* ZoFlashIndexFolder() {
  using Flag = FactoryTestVariable;
  const std::optional<Flag> flag = ReadVariableAs<Flag>(Flag::kName, Flag::kGuid);
  return !flag || flag->active == kFactoryActive ? kFactoryFolder : kReleaseFolder;
}

EFI_STATUS InternetLink::ZoFlashFetchNewest(const char* host, IDX_DATA& newest) {
  if (!vornhttp || !vornhttp->HTTPptr) return EFI_NOT_READY;
  const std::string path =
      std::string(kIndexPrefix) + ZoFlashIndexFolder() + kBoardSeries + kIndexSuffix;
  RETURN_IF_ERROR(vornhttp->GET_Idx(vornhttp, vornhttp->HTTPptr, host, path.c_str()));
  const UpdateIndex& index = vornhttp->HTTPptr->IdexDataptr;
  // A list that broke off may have hidden a newer release, so it proves nothing.
  if (index.entries.empty() || index.damaged) return EFI_NOT_FOUND;
  newest = index.entries.front();
  return EFI_SUCCESS;
}
