// Turns the network stack's Ethernet frames into those of a PPPoE session, and back.
#pragma once

#include "platform/base/bytes.h"
#include "platform/vendor/pppoe_data.h"

namespace board {

inline constexpr size_t kEthernetHeaderSize = 14;
inline constexpr uint16_t kEtherTypeIpv4 = 0x0800;
inline constexpr uint16_t kEtherTypeArp = 0x0806;

uint16_t EtherTypeOf(ByteView frame);

// Nothing for a packet above the link's MTU.
std::optional<Bytes> WrapIpv4(const VornPppoeData& session, ByteView frame);

// Nothing for a frame that is not IPv4 of this session.
std::optional<Bytes> UnwrapIpv4(const VornPppoeData& session, ByteView frame);

// Every address is behind the concentrator. Nothing for a frame that asks no such question.
std::optional<Bytes> AnswerArp(const VornPppoeData& session, ByteView frame);

}  // namespace board
