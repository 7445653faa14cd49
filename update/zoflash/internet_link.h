// The connection of the internet update: the link, the name of the update server, and the kept HTTP
// connection on which the index and the firmware are fetched.
#pragma once

#include <string>

#include "gui/setup/tree/item.h"
#include "update/net/http/update_index.h"
#include "update/net/net_protocols.h"

enum class ZoFlashLinkType : uint8_t { kNone = 0, kDhcp = 1, kPppoe = 2, kFixed = 3 };

// The four typed addresses, four octets each.
enum ZoFlashAddress : size_t { kTypedIp, kTypedMask, kTypedGateway, kTypedDns, kTypedCount };
inline constexpr size_t kZoFlashOctets = 4;
// What fits into the account fields of `PPPOE_CONFIG`, without the terminator.
inline constexpr uint16_t kZoFlashLongestCredential = 40;

inline ZoFlashLinkType ZoFlashConnectionType = ZoFlashLinkType::kDhcp;
inline bool ZoFlashConnected = false;
inline ZoFlashLinkType ZoFlashConnectedType = ZoFlashLinkType::kNone;
inline bool ZoFlashUseSecondDevice = false;
// Chosen each time the page opens.
inline const char* ZoFlashServerHost = nullptr;

// What the page's edit fields hold.
inline TextField ZoFlashAccount{.max_length = kZoFlashLongestCredential};
inline TextField ZoFlashPassword{.max_length = kZoFlashLongestCredential, .masked = true};
inline uint16_t ZoFlashTypedOctets[kTypedCount][kZoFlashOctets] = {};

// Installs the five protocols of the network client on the handle of the update, and opens them.
EFI_STATUS ZoFlashInstallNetProtocols();
// Brings the link up by `ZoFlashConnectionType`, looks the server up and connects to it. A failure
// has been shown on the page already, but for a failed look-up on fixed addresses, which the
// caller may try on the second card.
EFI_STATUS ZoFlashConnect();
// Ends the kept connection and the link, and frees what they held.
void ZoFlashTearDown();

// The index folder on the server, by the factory flag.
const char* ZoFlashIndexFolder();
// Fetches the index, and gives its newest complete entry.
EFI_STATUS ZoFlashFetchNewest(IDX_DATA& newest);
