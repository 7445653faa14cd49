// The Ethernet frames of PPPoE (RFC 2516).
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/base/byte_writer.h"
#include "platform/vendor/pppoe_data.h"

inline constexpr EthernetAddress kBroadcastAddress = {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
inline constexpr size_t kEthernetHeaderSize = 14;

enum class PppoeCode : uint8_t {
  kSession = 0x00,
  kPado = 0x07,
  kPadi = 0x09,
  kPadr = 0x19,
  kPads = 0x65,
  kPadt = 0xA7
};

struct PPPOE_FRAME {
  EthernetAddress destination;
  EthernetAddress source;
  uint16_t ether_type;
  PppoeCode code;
  uint16_t session_id;
  ByteView payload;  // Tags, or a PPP protocol number and its packet.
};

// Nothing for another version of PPPoE, or a length beyond the bytes.
std::optional<PPPOE_FRAME> PppoeParseFrame(ByteView bytes);
Bytes PppoeBuildFrame(const PPPOE_FRAME& frame);

enum class PppoeTag : uint16_t {
  kEndOfList = 0x0000,
  kServiceName = 0x0101,
  kAcName = 0x0102,
  kHostUniq = 0x0103,
  kAcCookie = 0x0104,
  kServiceNameError = 0x0201,
  kAcSystemError = 0x0202,
  kGenericError = 0x0203,
};

// The tags of a discovery packet. Where one may come only once, the last counts.
struct PppoeTags {
  std::vector<ByteView> service_names;
  std::optional<ByteView> ac_name;
  ByteView ac_cookie;
  std::optional<uint32_t> host_uniq;  // Ours has four bytes, in the machine's order.
  const char* error = nullptr;        // The name of an error tag.
};

std::optional<PppoeTags> PppoeParseTags(ByteView payload);

// EFI_ABORTED, with the payload unchanged, when the tag does not fit a frame.
EFI_STATUS PPPOE_Append_Tag(ByteWriter& payload, PppoeTag type, ByteView value);

// Whether tags of these value sizes fit together in one packet that we build.
bool PppoeTagsFit(std::initializer_list<size_t> value_sizes);
