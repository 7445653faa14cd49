// The five protocols of the network client. They are used in this order:
//
//   link     Start; or PPPOEInit, Discovery, Session; or nothing, for a fixed address
//   name     DNSInit, DNSConnect, GetIPbyName
//   server   HTTPInit, HTTPConnect, then GET_Idx and Download_File
//   end      Disconnect, then the link's Stop
//
// The client owns the records that the Init operations hand out, one of each kind: a second Init
// ends and replaces the first, and every operation refuses a record that has been replaced. The
// client, with the addresses that its caller sets beside the operations, is a `NetClient`
// (update/net/net_client.h).
#pragma once

#include "platform/uefi/protocols/network.h"

struct DNS_DATA;
struct HTTP_DATA;
struct PPPOE_SERVICE;

// A name look-up was answered, but not with an address. Not an error to EFI_ERROR().
inline constexpr EFI_STATUS kNetNoAddress = 1;
// An HTTP request was not sent, or not answered with 200 and a body.
inline constexpr EFI_STATUS kNetRequestFailed = ~EFI_STATUS{0};

struct NET_ROUTE {
  EFI_IPv4_ADDRESS SubnetAddress;
  EFI_IPv4_ADDRESS SubnetMask;
  EFI_IPv4_ADDRESS GatewayAddress;  // A route without one is skipped.
};
static_assert(sizeof(NET_ROUTE) == 12);

struct NET_IP_CONFIG {
  EFI_IPv4_ADDRESS StationAddress;
  EFI_IPv4_ADDRESS SubnetMask;
  uint32_t RouteTableSize;
  NET_ROUTE* RouteTable;  // Start allocates it from the pool, for the caller to free.
};
static_assert(sizeof(NET_IP_CONFIG) == 24);

inline constexpr size_t kPppCredentialLength = 32;  // PPPOEInit refuses longer ones.

// The caller zeroes it, fills in the name and the password, and keeps it until Stop.
struct PPPOE_CONFIG {
  const uint8_t* ServiceName;
  uint32_t ServiceNameLength;
  const uint8_t* ACName;
  uint32_t ACNameLength;
  const uint8_t* ACCookie;
  uint32_t ACCookieLength;
  uint32_t RetryCount;
  uint16_t CurrentProtocol;
  uint16_t RequestLength;
  uint16_t MRU;
  uint8_t AccmEnabled;
  uint8_t MruEnabled;
  uint8_t NameLength;
  uint8_t PasswordLength;
  char Login_Name[41];
  char Login_Password[41];
  EFI_IPv4_ADDRESS PrimaryDns;  // The addresses to ask for; zero leaves the choice to the peer.
  EFI_IPv4_ADDRESS SecondaryDns;
};
static_assert(offsetof(PPPOE_CONFIG, Login_Name) == 58 &&
              offsetof(PPPOE_CONFIG, PrimaryDns) == 140);

// The DeviceHandle operations list the controllers that offer the protocol beneath; the caller
// frees the list.
struct VornCableProtocol {
  static constexpr EFI_GUID kGuid = "AD5308BB-8507-4A42-A917-45370EDBCFFB"_guid;
  using Self = VornCableProtocol;

  EFI_HANDLE ImageHandle;
  EFI_STATUS (*DeviceHandle)(Self*, size_t* count, EFI_HANDLE** handles);
  EFI_STATUS (*Start)(Self*, EFI_HANDLE controller, NET_IP_CONFIG* config);
  EFI_STATUS (*Stop)(Self*);
};
static_assert(sizeof(VornCableProtocol) == 32);

struct VornPppoeProtocol {
  static constexpr EFI_GUID kGuid = "22F737C9-F55B-4DAF-AC4E-D75EB60FE65A"_guid;
  using Self = VornPppoeProtocol;

  EFI_HANDLE ImageHandle;
  EFI_HANDLE Handle;
  EFI_STATUS (*DeviceHandle)(Self*, size_t* count, EFI_HANDLE** handles);
  EFI_STATUS (*PPPOEInit)(Self*, EFI_HANDLE controller, PPPOE_SERVICE** service, PPPOE_CONFIG*);
  EFI_STATUS (*Discovery)(Self*, PPPOE_SERVICE*);
  // EFI_INVALID_PARAMETER: the account was refused. EFI_UNSUPPORTED: the negotiation failed.
  EFI_STATUS (*Session)(Self*, PPPOE_SERVICE*, EFI_IPv4_ADDRESS* local, EFI_IPv4_ADDRESS* dns);
  EFI_STATUS (*Stop)(Self*, PPPOE_SERVICE*);
};
static_assert(sizeof(VornPppoeProtocol) == 56);

struct VornDnsProtocol {
  static constexpr EFI_GUID kGuid = "523E5D4F-0EEA-44E3-9513-D15B92D20F96"_guid;
  using Self = VornDnsProtocol;

  EFI_HANDLE ImageHandle;
  EFI_HANDLE Handle;
  EFI_STATUS (*DNSDeviceHandle)(Self*, size_t* count, EFI_HANDLE** handles);
  EFI_STATUS (*DNSInit)(Self*, DNS_DATA** data, EFI_IPv4_ADDRESS subnet_mask);
  EFI_STATUS (*DNSConnect)(Self*, EFI_HANDLE device, const NET_IP_CONFIG* routes, DNS_DATA*);
  EFI_STATUS (*GetIPbyName)(Self*, DNS_DATA*, const char* host);
  EFI_STATUS (*GetIdxIPbyName)(Self*, DNS_DATA*);
};
static_assert(sizeof(VornDnsProtocol) == 56);

struct VornHttpProtocol {
  static constexpr EFI_GUID kGuid = "91B026B9-6411-4E82-8426-3AB17C27FC56"_guid;
  using Self = VornHttpProtocol;

  EFI_HANDLE ImageHandle;
  EFI_HANDLE Handle;
  HTTP_DATA* HTTPptr;  // For the caller's use.
  EFI_STATUS (*DeviceHandle)(Self*, size_t* count, EFI_HANDLE** handles);
  // Writes the address for a valid text; any other is EFI_INVALID_PARAMETER.
  EFI_STATUS (*StrToIp)(const char16_t* text, EFI_IPv4_ADDRESS* address);
  EFI_STATUS (*HTTPInit)(Self*, HTTP_DATA** data, EFI_IPv4_ADDRESS station, EFI_IPv4_ADDRESS mask);
  EFI_STATUS (*HTTPConnect)(Self*, EFI_HANDLE device, const NET_IP_CONFIG* routes, HTTP_DATA*);
  EFI_STATUS (*GET_Idx)(Self*, HTTP_DATA*, const char* host, const char* path);
  void* Reserved;
  EFI_STATUS (*Disconnect)(Self*, HTTP_DATA*);
};
static_assert(sizeof(VornHttpProtocol) == 80);

struct VornDownloadProtocol {
  static constexpr EFI_GUID kGuid = "F43B7AC1-F230-4037-B208-095D64858CB6"_guid;
  using Self = VornDownloadProtocol;

  HTTP_DATA* HTTPptr;  // The caller puts the open connection here.
  // The image stays valid until the next download or HTTPInit.
  EFI_STATUS (*Download_File)(Self*, const char* host, const char* path, bool unzip,
                              bool copy_to_usb, const uint8_t** rom, uint64_t* rom_size);
  // The progress of a transfer; both are 0 when none runs. May be called from a timer.
  EFI_STATUS (*GetRom)(Self*, uint64_t* expected_size, uint64_t* received_size);
  char16_t* FileName;  // What the copies on USB drives are called: 15 characters at most.
};
static_assert(sizeof(VornDownloadProtocol) == 32);
