// The network stack, from the card up to TCP.
#pragma once

#include "platform/uefi/types.h"

struct EFI_IPv4_ADDRESS {
  uint8_t Addr[4];

  bool operator==(const EFI_IPv4_ADDRESS&) const = default;
  bool IsZero() const { return *this == EFI_IPv4_ADDRESS{}; }
};

struct EthernetAddress {
  uint8_t Addr[6];

  bool operator==(const EthernetAddress&) const = default;
};

struct EFI_MAC_ADDRESS {
  EthernetAddress Ethernet;
  uint8_t Padding[26];
};

// Each protocol above the card is reached by making a child; it names its binding
// `kServiceBinding`.
struct EFI_SERVICE_BINDING_PROTOCOL {
  EFI_STATUS (*CreateChild)(EFI_SERVICE_BINDING_PROTOCOL*, EFI_HANDLE* child);
  EFI_STATUS (*DestroyChild)(EFI_SERVICE_BINDING_PROTOCOL*, EFI_HANDLE child);
};

// The transmit and receive records below have room for one fragment, which is all that we use.
struct NetFragment {
  uint32_t FragmentLength;
  void* FragmentBuffer;
};

struct EFI_SIMPLE_NETWORK_MODE {
  uint32_t State;
  uint32_t HwAddressSize;
  uint32_t MediaHeaderSize;
  uint32_t MaxPacketSize;
  uint32_t NvRamSize;
  uint32_t NvRamAccessSize;
  uint32_t ReceiveFilterMask;
  uint32_t ReceiveFilterSetting;
  uint32_t MaxMCastFilterCount;
  uint32_t MCastFilterCount;
  EFI_MAC_ADDRESS MCastFilter[16];
  EFI_MAC_ADDRESS CurrentAddress;
  EFI_MAC_ADDRESS BroadcastAddress;
  EFI_MAC_ADDRESS PermanentAddress;
  uint8_t IfType;
  bool MacAddressChangeable;
  bool MultipleTxSupported;
  bool MediaPresentSupported;
  bool MediaPresent;
};
static_assert(offsetof(EFI_SIMPLE_NETWORK_MODE, CurrentAddress) == 552 &&
              sizeof(EFI_SIMPLE_NETWORK_MODE) == 656);

struct EFI_SIMPLE_NETWORK_PROTOCOL {
  static constexpr EFI_GUID kGuid = "A19832B9-AC25-11D3-9A2D-0090273FC14D"_guid;
  using Self = EFI_SIMPLE_NETWORK_PROTOCOL;

  uint64_t Revision;
  void* StartToNvData[10];
  EFI_STATUS (*GetStatus)(Self*, uint32_t* interrupts, void** sent_buffer);
  EFI_STATUS (*Transmit)(Self*, size_t header_size, size_t size, void* buffer,
                         EFI_MAC_ADDRESS* source, EFI_MAC_ADDRESS* destination, uint16_t* protocol);
  EFI_STATUS (*Receive)(Self*, size_t* header_size, size_t* size, void* buffer,
                        EFI_MAC_ADDRESS* source, EFI_MAC_ADDRESS* destination, uint16_t* protocol);
  EFI_EVENT WaitForPacket;
  EFI_SIMPLE_NETWORK_MODE* Mode;
};
static_assert(offsetof(EFI_SIMPLE_NETWORK_PROTOCOL, Transmit) == 96);

struct EFI_MANAGED_NETWORK_CONFIG_DATA {
  uint32_t ReceivedQueueTimeoutValue;
  uint32_t TransmitQueueTimeoutValue;
  uint16_t ProtocolTypeFilter;
  bool EnableUnicastReceive;
  bool EnableMulticastReceive;
  bool EnableBroadcastReceive;
  bool EnablePromiscuousReceive;
  bool FlushQueuesOnReset;
  bool EnableReceiveTimestamps;
  bool DisableBackgroundPolling;
};
static_assert(sizeof(EFI_MANAGED_NETWORK_CONFIG_DATA) == 20);

struct EFI_MANAGED_NETWORK_RECEIVE_DATA {
  EFI_TIME Timestamp;
  EFI_EVENT RecycleEvent;
  uint32_t PacketLength;
  uint32_t HeaderLength;
  uint32_t AddressLength;
  uint32_t DataLength;
  bool BroadcastFlag;
  bool MulticastFlag;
  bool PromiscuousFlag;
  uint16_t ProtocolType;
  const EthernetAddress* DestinationAddress;
  const EthernetAddress* SourceAddress;
  const uint8_t* MediaHeader;
  const uint8_t* PacketData;
};
static_assert(sizeof(EFI_MANAGED_NETWORK_RECEIVE_DATA) == 80);

struct EFI_MANAGED_NETWORK_TRANSMIT_DATA {
  EFI_MAC_ADDRESS* DestinationAddress;
  EFI_MAC_ADDRESS* SourceAddress;
  uint16_t ProtocolType;
  uint32_t DataLength;
  uint16_t HeaderLength;
  uint16_t FragmentCount;
  NetFragment Fragment;
};
static_assert(offsetof(EFI_MANAGED_NETWORK_TRANSMIT_DATA, Fragment) == 32);

// How every asynchronous operation reports back.
template <typename Data = void>
struct NetToken {
  EFI_EVENT Event;
  EFI_STATUS Status;
  Data* Packet;
};

struct EFI_MANAGED_NETWORK_PROTOCOL {
  static constexpr EFI_GUID kGuid = "7AB33A91-ACE5-4326-B572-E7EE33D39F16"_guid;
  static constexpr EFI_GUID kServiceBinding = "F36FF770-A7E1-42CF-9ED2-56F0F271F44C"_guid;
  using Self = EFI_MANAGED_NETWORK_PROTOCOL;

  EFI_STATUS (*GetModeData)(Self*, EFI_MANAGED_NETWORK_CONFIG_DATA*, EFI_SIMPLE_NETWORK_MODE*);
  EFI_STATUS (*Configure)(Self*, const EFI_MANAGED_NETWORK_CONFIG_DATA*);
  void* McastIpToMac;
  void* Groups;
  EFI_STATUS (*Transmit)(Self*, NetToken<EFI_MANAGED_NETWORK_TRANSMIT_DATA>*);
  EFI_STATUS (*Receive)(Self*, NetToken<EFI_MANAGED_NETWORK_RECEIVE_DATA>*);
  EFI_STATUS (*Cancel)(Self*, void* token);
  EFI_STATUS (*Poll)(Self*);
};
static_assert(sizeof(EFI_MANAGED_NETWORK_PROTOCOL) == 64);

// We open an instance, and call nothing of it.
struct EFI_IP4_PROTOCOL {
  static constexpr EFI_GUID kGuid = "41D94CD2-35B6-455A-8258-D4E51334AADD"_guid;
  static constexpr EFI_GUID kServiceBinding = "C51711E7-B4BF-404A-BFB8-0A048EF1FFE4"_guid;
};

// The first IP4 Config protocol. Its presence marks a card that can take a fixed address.
inline constexpr EFI_GUID kIp4ConfigProtocolGuid = "3B95AA31-3793-434B-8667-C8070892E05E"_guid;

struct EFI_DHCP4_CONFIG_DATA {
  uint32_t DiscoverTryCount;
  uint32_t* DiscoverTimeout;
  uint32_t RequestTryCount;
  uint32_t* RequestTimeout;
  EFI_IPv4_ADDRESS ClientAddress;
  void* Dhcp4Callback;
  void* CallbackContext;
  uint32_t OptionCount;
  const uint8_t* const* OptionList;  // Each is a code, a length and that many bytes.
};
static_assert(sizeof(EFI_DHCP4_CONFIG_DATA) == 72);

inline constexpr uint32_t Dhcp4Bound = 4;

struct EFI_DHCP4_MODE_DATA {
  uint32_t State;
  EFI_DHCP4_CONFIG_DATA ConfigData;
  EFI_IPv4_ADDRESS ClientAddress;
  EFI_MAC_ADDRESS ClientMacAddress;
  EFI_IPv4_ADDRESS ServerAddress;
  EFI_IPv4_ADDRESS RouterAddress;
  EFI_IPv4_ADDRESS SubnetMask;
  uint32_t LeaseTime;
  void* ReplyPacket;
};
static_assert(offsetof(EFI_DHCP4_MODE_DATA, RouterAddress) == 120 &&
              sizeof(EFI_DHCP4_MODE_DATA) == 144);

struct EFI_DHCP4_PROTOCOL {
  static constexpr EFI_GUID kGuid = "8A219718-4EF5-4761-91C8-C0F04BDA9E56"_guid;
  static constexpr EFI_GUID kServiceBinding = "9D9A39D8-BD42-4A73-A4D5-8EE94BE11380"_guid;
  using Self = EFI_DHCP4_PROTOCOL;

  EFI_STATUS (*GetModeData)(Self*, EFI_DHCP4_MODE_DATA*);
  EFI_STATUS (*Configure)(Self*, const EFI_DHCP4_CONFIG_DATA*);
  EFI_STATUS (*Start)(Self*, EFI_EVENT completion);
  void* RenewRebind;
  void* Release;
  EFI_STATUS (*Stop)(Self*);
};

struct EFI_UDP4_CONFIG_DATA {
  bool AcceptBroadcast;
  bool AcceptPromiscuous;
  bool AcceptAnyPort;
  bool AllowDuplicatePort;
  uint8_t TypeOfService;
  uint8_t TimeToLive;
  bool DoNotFragment;
  uint32_t ReceiveTimeout;
  uint32_t TransmitTimeout;
  bool UseDefaultAddress;
  EFI_IPv4_ADDRESS StationAddress;
  EFI_IPv4_ADDRESS SubnetMask;
  uint16_t StationPort;
  EFI_IPv4_ADDRESS RemoteAddress;
  uint16_t RemotePort;
};
static_assert(offsetof(EFI_UDP4_CONFIG_DATA, StationPort) == 26 &&
              sizeof(EFI_UDP4_CONFIG_DATA) == 36);

struct EFI_UDP4_SESSION_DATA {
  EFI_IPv4_ADDRESS SourceAddress;
  uint16_t SourcePort;
  EFI_IPv4_ADDRESS DestinationAddress;
  uint16_t DestinationPort;
};

struct EFI_UDP4_RECEIVE_DATA {
  EFI_TIME TimeStamp;
  EFI_EVENT RecycleSignal;
  EFI_UDP4_SESSION_DATA UdpSession;
  uint32_t DataLength;
  uint32_t FragmentCount;
  NetFragment Fragment;
};
static_assert(offsetof(EFI_UDP4_RECEIVE_DATA, Fragment) == 48);

struct EFI_UDP4_TRANSMIT_DATA {
  EFI_UDP4_SESSION_DATA* UdpSessionData;
  EFI_IPv4_ADDRESS* GatewayAddress;
  uint32_t DataLength;
  uint32_t FragmentCount;
  NetFragment Fragment;
};

struct EFI_UDP4_PROTOCOL {
  static constexpr EFI_GUID kGuid = "3AD9DF29-4501-478D-B1F8-7F7FE70E50F3"_guid;
  static constexpr EFI_GUID kServiceBinding = "83F01464-99BD-45E5-B383-AF6305D8E9E6"_guid;
  using Self = EFI_UDP4_PROTOCOL;

  EFI_STATUS (*GetModeData)(Self*, EFI_UDP4_CONFIG_DATA*, void* ip4, void* mnp, void* snp);
  EFI_STATUS (*Configure)(Self*, const EFI_UDP4_CONFIG_DATA*);
  void* Groups;
  EFI_STATUS (*Routes)(Self*, bool remove, const EFI_IPv4_ADDRESS* subnet,
                       const EFI_IPv4_ADDRESS* mask, const EFI_IPv4_ADDRESS* gateway);
  EFI_STATUS (*Transmit)(Self*, NetToken<EFI_UDP4_TRANSMIT_DATA>*);
  EFI_STATUS (*Receive)(Self*, NetToken<EFI_UDP4_RECEIVE_DATA>*);
  EFI_STATUS (*Cancel)(Self*, void* token);
  EFI_STATUS (*Poll)(Self*);
};
static_assert(sizeof(EFI_UDP4_PROTOCOL) == 64);

inline constexpr EFI_STATUS EFI_CONNECTION_FIN = kEfiErrorBit | 104;
inline constexpr EFI_STATUS EFI_CONNECTION_RESET = kEfiErrorBit | 105;

struct EFI_TCP4_ACCESS_POINT {
  bool UseDefaultAddress;
  EFI_IPv4_ADDRESS StationAddress;
  EFI_IPv4_ADDRESS SubnetMask;
  uint16_t StationPort;
  EFI_IPv4_ADDRESS RemoteAddress;
  uint16_t RemotePort;
  bool ActiveFlag;
};
static_assert(sizeof(EFI_TCP4_ACCESS_POINT) == 20);

struct EFI_TCP4_OPTION {
  uint32_t ReceiveBufferSize;
  uint32_t SendBufferSize;
  uint32_t MaxSynBackLog;
  uint32_t ConnectionTimeout;
  uint32_t DataRetries;
  uint32_t FinTimeout;
  uint32_t TimeWaitTimeout;
  uint32_t KeepAliveProbes;
  uint32_t KeepAliveTime;
  uint32_t KeepAliveInterval;
  bool EnableNagle;
  bool EnableTimeStamp;
  bool EnableWindowScaling;
  bool EnableSelectiveAck;
  bool EnablePathMtuDiscovery;
};

struct EFI_TCP4_CONFIG_DATA {
  uint8_t TypeOfService;
  uint8_t TimeToLive;
  EFI_TCP4_ACCESS_POINT AccessPoint;
  const EFI_TCP4_OPTION* ControlOption;
};
static_assert(sizeof(EFI_TCP4_CONFIG_DATA) == 32);

struct EFI_TCP4_RECEIVE_DATA {
  bool UrgentFlag;
  uint32_t DataLength;
  uint32_t FragmentCount;
  NetFragment Fragment;
};

struct EFI_TCP4_TRANSMIT_DATA {
  bool Push;
  bool Urgent;
  uint32_t DataLength;
  uint32_t FragmentCount;
  NetFragment Fragment;
};
static_assert(offsetof(EFI_TCP4_TRANSMIT_DATA, Fragment) == 16);

struct EFI_TCP4_PROTOCOL {
  static constexpr EFI_GUID kGuid = "65530BC7-A359-410F-B010-5AADC7EC2B62"_guid;
  static constexpr EFI_GUID kServiceBinding = "00720665-67EB-4A99-BAF7-D3C33A1C7CC9"_guid;
  using Self = EFI_TCP4_PROTOCOL;

  void* GetModeData;
  EFI_STATUS (*Configure)(Self*, const EFI_TCP4_CONFIG_DATA*);
  EFI_STATUS (*Routes)(Self*, bool remove, const EFI_IPv4_ADDRESS* subnet,
                       const EFI_IPv4_ADDRESS* mask, const EFI_IPv4_ADDRESS* gateway);
  EFI_STATUS (*Connect)(Self*, NetToken<>*);
  void* Accept;
  EFI_STATUS (*Transmit)(Self*, NetToken<EFI_TCP4_TRANSMIT_DATA>*);
  EFI_STATUS (*Receive)(Self*, NetToken<EFI_TCP4_RECEIVE_DATA>*);
  // In place of a packet, this token has the flag AbortOnClose: null asks for an orderly close,
  // kTcpAbortOnClose for a reset.
  EFI_STATUS (*Close)(Self*, NetToken<>*);
  void* Cancel;
  EFI_STATUS (*Poll)(Self*);
};
static_assert(sizeof(EFI_TCP4_PROTOCOL) == 80);
// The flag's byte comes first in the place of the packet, and the rest is padding.
inline void* const kTcpAbortOnClose = reinterpret_cast<void*>(uintptr_t{1});
