// The packets that LCP, PAP, CHAP and IPCP have in common (RFC 1661).
#pragma once

#include <vector>

#include "platform/base/bytes.h"

inline constexpr uint16_t PPP_IPCP_PROTOCOL = 0x8021;
inline constexpr uint16_t PPP_LCP_PROTOCOL = 0xC021;
inline constexpr uint16_t PPP_PAP_PROTOCOL = 0xC023;
inline constexpr uint16_t PPP_CHAP_PROTOCOL = 0xC223;

// PAP and CHAP give the first numbers meanings of their own.
enum PppCode : uint8_t {
  kConfigureRequest = 1,
  kConfigureAck,
  kConfigureNak,
  kConfigureReject,
  kTerminateRequest,
  kTerminateAck,
  kCodeReject,
  kProtocolReject,
  kEchoRequest,
  kEchoReply,
  kDiscardRequest,
};

inline constexpr size_t kPppHeaderSize = 4;

struct LCP_PACKET {
  uint16_t protocol;
  uint8_t code;
  uint8_t identifier;
  ByteView data;
  ByteView whole;  // From the code to the end of the data, without the frame's padding.
};

// Nothing when the packet's length is below its header or beyond the bytes.
std::optional<LCP_PACKET> PppParsePacket(uint16_t protocol, ByteView bytes);

struct PppOption {
  uint8_t type;
  ByteView whole;

  ByteView Value() const { return whole.subspan(2); }
};

// Nothing when an option's length is below 2 or beyond the data.
std::optional<std::vector<PppOption>> PppParseOptions(ByteView data);
