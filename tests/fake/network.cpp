#include "tests/fake/network.h"

#include <algorithm>
#include <list>

#include "platform/base/byte_writer.h"
#include "tests/fake/clock.h"
#include "tests/fake/faults.h"
#include "tests/fake/inspect.h"
#include "tests/fake/internal.h"

namespace fake {
namespace {

constexpr uint16_t kDnsAnswerFlags = 0x8180;
constexpr size_t kDnsHeaderSize = 12;
constexpr uint16_t kDnsNameAtQuestion = 0xC00C;
constexpr uint16_t kDnsTypeA = 1;
constexpr uint16_t kDnsClassIn = 1;
constexpr uint32_t kDnsTimeToLive = 60;

template <typename Data>
EFI_STATUS Complete(NetToken<Data>* token, EFI_STATUS status) {
  if (!token) return EFI_INVALID_PARAMETER;
  token->Status = status;
  LibBootServices->SignalEvent(token->Event);
  return EFI_SUCCESS;
}

ByteView FragmentOf(const NetFragment& fragment) {
  return {static_cast<const uint8_t*>(fragment.FragmentBuffer), fragment.FragmentLength};
}

// The question comes back with one address for it.
Bytes DnsAnswer(ByteView query, EFI_IPv4_ADDRESS address) {
  if (query.size() <= kDnsHeaderSize) return {};
  ByteWriter out;
  out.Append(query.first(2)).U16Be(kDnsAnswerFlags).U16Be(1).U16Be(1).U32(0);
  out.Append(query.subspan(kDnsHeaderSize));
  out.U16Be(kDnsNameAtQuestion).U16Be(kDnsTypeA).U16Be(kDnsClassIn).U32Be(kDnsTimeToLive);
  out.U16Be(sizeof address).Append(AsBytes(address));
  return out.Take();
}

Bytes HttpAnswer(Network& network, std::string_view request) {
  const size_t start = request.find(' ') + 1;
  const size_t end = request.find(' ', start);
  const std::string path(request.substr(start, end - start));
  network.requests.push_back(path);
  const auto file = network.files.find(path);
  if (file == network.files.end()) {
    return ToBytes(
        AsBytes(std::string_view("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n")));
  }
  const std::string head =
      "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(file->second.size()) + "\r\n\r\n";
  return ByteWriter().Append(AsBytes(std::string_view(head))).Append(file->second).Take();
}

struct Udp : EFI_UDP4_PROTOCOL {
  Network* network = nullptr;
  Bytes answer;
  Bytes stray;  // The answer under another transaction id.
  size_t strays_sent = 0;
  EFI_UDP4_RECEIVE_DATA received = {};
  EFI_EVENT recycle = nullptr;
};

struct Dhcp : EFI_DHCP4_PROTOCOL {
  Network* network = nullptr;
  bool bound = false;
};

struct Tcp : EFI_TCP4_PROTOCOL {
  Network* network = nullptr;
  EFI_IPv4_ADDRESS remote = {};  // As configured.
  bool connected = false;
  Bytes unread;
};

template <typename Child>
Child& Self(void* self) {
  return *static_cast<Child*>(self);
}

void FillUdp(Udp& udp) {
  udp.Configure = [](EFI_UDP4_PROTOCOL*, const EFI_UDP4_CONFIG_DATA*) { return EFI_SUCCESS; };
  udp.Routes = [](EFI_UDP4_PROTOCOL*, bool, const EFI_IPv4_ADDRESS*, const EFI_IPv4_ADDRESS*,
                  const EFI_IPv4_ADDRESS*) { return EFI_SUCCESS; };
  udp.Transmit = [](EFI_UDP4_PROTOCOL* self, NetToken<EFI_UDP4_TRANSMIT_DATA>* token) {
    Udp& udp = Self<Udp>(self);
    const EFI_STATUS status = Enter(Call::kUdpTransmit);
    if (!EFI_ERROR(status))
      udp.answer = DnsAnswer(FragmentOf(token->Packet->Fragment), udp.network->server);
    return Complete(token, status);
  };
  udp.Receive = [](EFI_UDP4_PROTOCOL* self, NetToken<EFI_UDP4_RECEIVE_DATA>* token) {
    Udp& udp = Self<Udp>(self);
    EFI_STATUS status = Enter(Call::kUdpReceive);
    if (!EFI_ERROR(status) && udp.answer.empty()) status = EFI_TIMEOUT;
    if (!EFI_ERROR(status)) {
      if (!udp.recycle) LibBootServices->CreateEvent(0, 0, nullptr, nullptr, &udp.recycle);
      Bytes& delivered = udp.network->stray_dns_answers > udp.strays_sent ? udp.stray : udp.answer;
      if (&delivered == &udp.stray) {
        ++udp.strays_sent;
        udp.stray = udp.answer;
        udp.stray[0] ^= 0xFF;
      } else {
        udp.strays_sent = 0;
      }
      udp.received = {.RecycleSignal = udp.recycle,
                      .DataLength = static_cast<uint32_t>(delivered.size()),
                      .FragmentCount = 1,
                      .Fragment = {static_cast<uint32_t>(delivered.size()), delivered.data()}};
      token->Packet = &udp.received;
    }
    return Complete(token, status);
  };
  udp.Cancel = [](EFI_UDP4_PROTOCOL*, void*) { return EFI_SUCCESS; };
  udp.Poll = [](EFI_UDP4_PROTOCOL*) { return EFI_SUCCESS; };
}

// DHCP4 signals a bare event; only the mode data tells whether a lease was bound.
void FillDhcp(Dhcp& dhcp) {
  dhcp.GetModeData = [](EFI_DHCP4_PROTOCOL* self, EFI_DHCP4_MODE_DATA* mode) {
    const Dhcp& dhcp = Self<Dhcp>(self);
    constexpr uint32_t kInit = 1;
    constexpr uint32_t kLeaseSeconds = 3600;
    *mode = {.State = dhcp.bound ? Dhcp4Bound : kInit,
             .ClientAddress = dhcp.network->station,
             .ServerAddress = dhcp.network->server,
             .RouterAddress = dhcp.network->server,
             .SubnetMask = {{255, 255, 255, 0}},
             .LeaseTime = kLeaseSeconds};
    return EFI_SUCCESS;
  };
  dhcp.Configure = [](EFI_DHCP4_PROTOCOL*, const EFI_DHCP4_CONFIG_DATA*) { return EFI_SUCCESS; };
  dhcp.Start = [](EFI_DHCP4_PROTOCOL* self, EFI_EVENT completion) {
    Self<Dhcp>(self).bound = !EFI_ERROR(Enter(Call::kDhcpStart));
    return LibBootServices->SignalEvent(completion);
  };
  dhcp.Stop = [](EFI_DHCP4_PROTOCOL* self) {
    Self<Dhcp>(self).bound = false;
    return EFI_SUCCESS;
  };
}

void FillTcp(Tcp& tcp) {
  tcp.Configure = [](EFI_TCP4_PROTOCOL* self, const EFI_TCP4_CONFIG_DATA* config) {
    Tcp& tcp = Self<Tcp>(self);
    if (!config) tcp.connected = false;
    tcp.remote = config ? config->AccessPoint.RemoteAddress : EFI_IPv4_ADDRESS{};
    return EFI_SUCCESS;
  };
  tcp.Routes = [](EFI_TCP4_PROTOCOL*, bool, const EFI_IPv4_ADDRESS*, const EFI_IPv4_ADDRESS*,
                  const EFI_IPv4_ADDRESS*) { return EFI_SUCCESS; };
  tcp.Connect = [](EFI_TCP4_PROTOCOL* self, NetToken<>* token) {
    Tcp& tcp = Self<Tcp>(self);
    EFI_STATUS status = Enter(Call::kTcpConnect);
    // Nobody else is behind the card to answer.
    if (!EFI_ERROR(status) && tcp.remote != tcp.network->server) status = EFI_TIMEOUT;
    tcp.connected = !EFI_ERROR(status);
    tcp.unread.clear();
    return Complete(token, status);
  };
  tcp.Transmit = [](EFI_TCP4_PROTOCOL* self, NetToken<EFI_TCP4_TRANSMIT_DATA>* token) {
    Tcp& tcp = Self<Tcp>(self);
    if (!tcp.connected) return EFI_NOT_STARTED;
    const EFI_STATUS status = Enter(Call::kTcpTransmit);
    if (!EFI_ERROR(status)) {
      const ByteView request = FragmentOf(token->Packet->Fragment);
      const Bytes answer =
          HttpAnswer(*tcp.network, {reinterpret_cast<const char*>(request.data()), request.size()});
      tcp.unread.insert(tcp.unread.end(), answer.begin(), answer.end());
    }
    return Complete(token, status);
  };
  tcp.Receive = [](EFI_TCP4_PROTOCOL* self, NetToken<EFI_TCP4_RECEIVE_DATA>* token) {
    Tcp& tcp = Self<Tcp>(self);
    if (!tcp.connected) return EFI_NOT_STARTED;
    EFI_STATUS status = Enter(Call::kTcpReceive);
    if (!EFI_ERROR(status) && tcp.unread.empty()) status = EFI_CONNECTION_FIN;
    if (!EFI_ERROR(status)) {
      EFI_TCP4_RECEIVE_DATA& data = *token->Packet;
      size_t size = std::min<size_t>(data.DataLength, tcp.unread.size());
      if (tcp.network->drip_bytes) size = std::min(size, tcp.network->drip_bytes);
      AdvanceMs(tcp.network->drip_ms);
      std::copy_n(tcp.unread.begin(), size, static_cast<uint8_t*>(data.Fragment.FragmentBuffer));
      tcp.unread.erase(tcp.unread.begin(), tcp.unread.begin() + static_cast<ptrdiff_t>(size));
      data.DataLength = data.Fragment.FragmentLength = static_cast<uint32_t>(size);
    }
    if (EFI_ERROR(status)) tcp.connected = false;
    return Complete(token, status);
  };
  tcp.Close = [](EFI_TCP4_PROTOCOL* self, NetToken<>* token) {
    Self<Tcp>(self).connected = false;
    return Complete(token, EFI_SUCCESS);
  };
  tcp.Poll = [](EFI_TCP4_PROTOCOL*) { return EFI_SUCCESS; };
}

// Children live as long as the machine; a destroyed one only loses its protocol.
struct Binding : EFI_SERVICE_BINDING_PROTOCOL {
  Network* network = nullptr;
  const EFI_GUID* guid = nullptr;
  std::list<Udp> udps;
  std::list<Dhcp> dhcps;
  std::list<Tcp> tcps;
  std::map<EFI_HANDLE, void*> children;
};

EFI_STATUS CreateChild(EFI_SERVICE_BINDING_PROTOCOL* self, EFI_HANDLE* child) {
  Binding& binding = Self<Binding>(self);
  if (!child) return EFI_INVALID_PARAMETER;
  void* interface = nullptr;
  if (*binding.guid == EFI_UDP4_PROTOCOL::kGuid) {
    Udp& udp = binding.udps.emplace_back();
    udp.network = binding.network;
    FillUdp(udp);
    interface = &udp;
  } else if (*binding.guid == EFI_DHCP4_PROTOCOL::kGuid) {
    Dhcp& dhcp = binding.dhcps.emplace_back();
    dhcp.network = binding.network;
    FillDhcp(dhcp);
    interface = &dhcp;
  } else {
    Tcp& tcp = binding.tcps.emplace_back();
    tcp.network = binding.network;
    FillTcp(tcp);
    interface = &tcp;
  }
  *child = Publish(nullptr, *binding.guid, interface);
  binding.children[*child] = interface;
  return EFI_SUCCESS;
}

EFI_STATUS DestroyChild(EFI_SERVICE_BINDING_PROTOCOL* self, EFI_HANDLE child) {
  Binding& binding = Self<Binding>(self);
  const auto found = binding.children.find(child);
  if (found == binding.children.end()) return EFI_INVALID_PARAMETER;
  const EFI_STATUS status =
      LibBootServices->UninstallProtocolInterface(child, binding.guid, found->second);
  binding.children.erase(found);
  return status;
}

Binding& NewBinding(Network& network, const EFI_GUID& guid) {
  Binding& binding = Instance<std::list<Binding>>().emplace_back();
  binding.CreateChild = CreateChild;
  binding.DestroyChild = DestroyChild;
  binding.network = &network;
  binding.guid = &guid;
  return binding;
}

}  // namespace

Network& AddNetwork() {
  Network& network = Instance<std::list<Network>>().emplace_back();
  constexpr uint8_t kCardSlot = 3;
  network.card = AddDevice(PciPath(kCardSlot));
  Publish(network.card, EFI_UDP4_PROTOCOL::kServiceBinding,
          &NewBinding(network, EFI_UDP4_PROTOCOL::kGuid));
  Publish(network.card, EFI_DHCP4_PROTOCOL::kServiceBinding,
          &NewBinding(network, EFI_DHCP4_PROTOCOL::kGuid));
  Publish(network.card, EFI_TCP4_PROTOCOL::kServiceBinding,
          &NewBinding(network, EFI_TCP4_PROTOCOL::kGuid));
  return network;
}

}  // namespace fake
