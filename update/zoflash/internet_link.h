// The connection of the internet update: the link, the name of the update server, and the kept HTTP
// connection on which the index and the firmware are fetched.
#pragma once

#include <optional>
#include <string>

#include "gui/setup/tree/item.h"
#include "platform/uefi/owners.h"
#include "update/net/http/update_index.h"
#include "update/net/net_client.h"
#include "update/net/net_protocols.h"

enum class ZoFlashLinkType : uint8_t { kNone = 0, kDhcp = 1, kPppoe = 2, kFixed = 3 };

// The four typed addresses, four octets each.
enum ZoFlashAddress : size_t { kTypedIp, kTypedMask, kTypedGateway, kTypedDns, kTypedCount };
inline constexpr size_t kZoFlashOctets = 4;
using TypedOctets = uint16_t[kTypedCount][kZoFlashOctets];
// What fits into the account fields of `PPPOE_CONFIG`, without the terminator.
inline constexpr uint16_t kZoFlashLongestCredential = 40;

// What the status group of the page says; the first leaves the connection as it is, the next three
// tear it down, the fifth keeps it for a later look, and the last, the user's Esc during a wait for
// the server, tears it down too.
enum class ZoFlashOutcome : uint8_t {
  kNoLink = 0,
  kLinkFailed = 1,
  kIndexFailed = 2,
  kDownloadFailed = 3,
  kUpToDate = 4,
  kCancelled = 5,
};

// What the user typed for a link on the internet page: the PPPoE account and the fixed
// addresses. Like the connection, it stays for the next visit.
struct LinkEntries {
  TextField ZoFlashAccount{.max_length = kZoFlashLongestCredential};
  TextField ZoFlashPassword{.max_length = kZoFlashLongestCredential, .masked = true};
  TypedOctets ZoFlashTypedOctets = {};
};

// What the page asks a connection to be made with.
struct LinkRequest {
  ZoFlashLinkType type = ZoFlashLinkType::kDhcp;
  const LinkEntries& entries;
  const char* host = nullptr;  // The update server.
};

// How an attempt to connect ended.
struct LinkAttempt {
  EFI_STATUS status = EFI_SUCCESS;
  // What the page is to show of a failure; nothing when it failed in a way that the caller may
  // still try on the second card (a look-up over typed addresses).
  std::optional<ZoFlashOutcome> outcome;
};

// The network client, whose protocols this driver installs on a handle of their own for good, and
// the connection over them. There is one for the machine, and it outlives the tool's screens: a
// connection that is up stays up for the next visit.
class InternetLink {
 public:
  // Installs the five protocols of the network client on the handle of the update, and opens them.
  [[nodiscard]] EFI_STATUS ZoFlashInstallNetProtocols();
  // Brings the link up by the request's type, looks the server up and connects to it.
  [[nodiscard]] LinkAttempt ZoFlashConnect(const LinkRequest& request);
  // Ends the kept connection and the link, and frees what they held.
  void ZoFlashTearDown();
  // Fetches the index from the server, and gives its newest complete entry.
  [[nodiscard]] EFI_STATUS ZoFlashFetchNewest(const char* host, IDX_DATA& newest);

  bool Connected() const { return ZoFlashConnected; }
  LinkEntries& Entries() { return entries_; }
  // The next attempt uses the second card that a device list gives instead of the first.
  void UseSecondDevice(bool second) { ZoFlashUseSecondDevice = second; }
  // The client's download interface, which fetches the firmware over the kept connection.
  VornDownloadProtocol& Download() { return client_.DownloadInterface; }

 private:
  struct DeviceList {
    PoolPtr<EFI_HANDLE> handles;
    size_t count = 0;
  };

  EFI_HANDLE Chosen(const DeviceList& list) const;
  void ForgetLease();
  template <typename Protocol>
  EFI_STATUS Open(Protocol*& interface);
  EFI_STATUS StartWired();
  EFI_STATUS StartPppoe(const LinkRequest& request, ZoFlashOutcome& outcome);
  EFI_STATUS TakeTypedAddresses(const TypedOctets& octets);
  const NET_IP_CONFIG* Routes() const;
  EFI_STATUS LookUp(const char* host);
  EFI_STATUS ConnectHttp();
  LinkAttempt Attempt(const LinkRequest& request);

  NetClient client_;  // Whose five protocols are installed on `handle_`, for good.
  EFI_HANDLE handle_ = nullptr;
  VornCableProtocol* vorncable = nullptr;
  VornPppoeProtocol* vornpppoe = nullptr;
  VornDnsProtocol* vorndns = nullptr;
  VornHttpProtocol* vornhttp = nullptr;
  VornDownloadProtocol* download_ = nullptr;

  DeviceList cards_;  // Of the link: the cable's or PPPoE's.
  DeviceList dns_cards_;
  DeviceList http_cards_;

  NET_IP_CONFIG ip_{};          // A lease fills it; typed addresses fill it with `typed_route_`.
  bool ip_from_lease_ = false;  // Its route table is then the cable's, in the pool.
  NET_ROUTE typed_route_{};
  EFI_IPv4_ADDRESS dns_server_{};
  EFI_IPv4_ADDRESS station_{};
  EFI_IPv4_ADDRESS mask_{};
  uint32_t dns_retries_ = 0;

  PPPOE_CONFIG pppoe_config_{};
  PPPOE_SERVICE* session_ = nullptr;

  LinkEntries entries_;
  ZoFlashLinkType attempted_type_ = ZoFlashLinkType::kDhcp;  // Of the last attempt.
  bool ZoFlashConnected = false;
  ZoFlashLinkType ZoFlashConnectedType = ZoFlashLinkType::kNone;
  bool ZoFlashUseSecondDevice = false;
};

// The machine's one link.
InternetLink& ZoFlashLink();

// The index folder on the server, by the factory flag.
const char* ZoFlashIndexFolder();
