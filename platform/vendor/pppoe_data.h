#pragma once

#include "platform/uefi/protocols/network.h"

inline constexpr uint16_t kEtherTypePppoeDiscovery = 0x8863;
inline constexpr uint16_t kEtherTypePppoeSession = 0x8864;
inline constexpr uint8_t kPppoeVersionType = 0x11;
inline constexpr uint16_t kPppIpProtocol = 0x0021;
inline constexpr uint16_t kPppoeMtu = 1492;

// The PPPoE session that the update tool has negotiated. While it is active, the platform's network
// stack carries IP over it.
struct VornPppoeData {
  static constexpr EFI_GUID kGuid = "A9ED37BF-4A20-469B-86C2-B90FB6F3F7F4"_guid;

  uint8_t Active;
  EthernetAddress ClientAddress;
  EthernetAddress ServerAddress;
  uint8_t Reserved;
  uint16_t EtherType;  // In the machine's byte order, like Protocol.
  uint8_t VersionType;
  uint8_t Code;
  uint8_t SessionId[2];  // As on the wire.
  uint16_t Protocol;
};
static_assert(offsetof(VornPppoeData, EtherType) == 14 && sizeof(VornPppoeData) == 22);
