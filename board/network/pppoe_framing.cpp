#include "board/network/pppoe_framing.h"

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"

namespace board {
namespace {

constexpr size_t kEtherTypeOffset = 12;

ByteWriter EthernetHeader(EthernetAddress destination, EthernetAddress source, uint16_t type) {
  ByteWriter out;
  out.Append(AsBytes(destination)).Append(AsBytes(source)).U16Be(type);
  return out;
}

uint16_t LoadBe(ByteView bytes, size_t offset) {
  return __builtin_bswap16(LoadAs<uint16_t>(bytes, offset).value_or(0));
}

void StoreBe(MutableByteView bytes, size_t offset, uint16_t value) {
  bytes[offset] = static_cast<uint8_t>(value >> 8);
  bytes[offset + 1] = static_cast<uint8_t>(value);
}

// Replaces a word of a TCP segment and mends the checksum (RFC 1624).
void PatchSegment(MutableByteView segment, size_t offset, uint16_t value) {
  constexpr size_t kChecksumOffset = 16;
  // At an odd offset the word's bytes fall into two words of the sum, which comes to a swap.
  const auto as_summed = [offset](uint16_t word) {
    return offset % 2 ? __builtin_bswap16(word) : word;
  };
  uint32_t sum = static_cast<uint16_t>(~LoadBe(segment, kChecksumOffset));
  sum += static_cast<uint16_t>(~as_summed(LoadBe(segment, offset))) + as_summed(value);
  while (sum > UINT16_MAX) sum = (sum & UINT16_MAX) + (sum >> 16);
  StoreBe(segment, offset, value);
  StoreBe(segment, kChecksumOffset, static_cast<uint16_t>(~sum));
}

// The stack read the card's MTU when it started and cannot be told a smaller one. So, as a DSL
// router does, we lower the segment size that either end announces in its SYN.
void ClampSegmentSize(MutableByteView packet) {
  constexpr size_t kFixedHeaderSize = 20;  // Of IP and of TCP alike.
  constexpr size_t kFragmentOffset = 6, kProtocolOffset = 9, kDataOffset = 12, kFlagsOffset = 13;
  constexpr uint16_t kFragmentMask = 0x1FFF;
  constexpr uint8_t kTcp = 6, kSyn = 0x02;
  constexpr uint8_t kEndOfOptions = 0, kPadding = 1, kSegmentSize = 2;
  constexpr uint16_t kLargestSegment = kPppoeMtu - 2 * kFixedHeaderSize;

  if (packet.size() < kFixedHeaderSize || packet[kProtocolOffset] != kTcp ||
      (LoadBe(packet, kFragmentOffset) & kFragmentMask))
    return;
  const size_t ip_header_size = (packet[0] & 0x0F) * sizeof(uint32_t);
  if (!RangeFits(ip_header_size, kFixedHeaderSize, packet.size())) return;
  const MutableByteView segment = packet.subspan(ip_header_size);
  const size_t header_size = (segment[kDataOffset] >> 4) * sizeof(uint32_t);
  if (!(segment[kFlagsOffset] & kSyn) || header_size > segment.size()) return;

  ByteReader options(segment.first(header_size));
  options.Seek(kFixedHeaderSize);
  for (uint8_t kind; (kind = options.U8()) != kEndOfOptions;) {
    if (kind == kPadding) continue;
    const ByteView value = options.Bytes(options.U8() - size_t{2});
    if (kind == kSegmentSize && value.size() == sizeof(uint16_t) &&
        LoadBe(value, 0) > kLargestSegment) {
      PatchSegment(segment, options.Offset() - value.size(), kLargestSegment);
    }
  }
}

Bytes WithPacket(ByteWriter& headers, ByteView packet) {
  Bytes frame = headers.Append(packet).Take();
  ClampSegmentSize(MutableByteView(frame).last(packet.size()));
  return frame;
}

}  // namespace

uint16_t EtherTypeOf(ByteView frame) { return LoadBe(frame, kEtherTypeOffset); }

std::optional<Bytes> WrapIpv4(const VornPppoeData& session, ByteView frame) {
  const ByteView packet = frame.subspan(kEthernetHeaderSize);
  if (packet.size() > kPppoeMtu) return std::nullopt;
  ByteWriter out = EthernetHeader(session.ServerAddress, session.ClientAddress, session.EtherType);
  out.U8(session.VersionType).U8(session.Code).Append(session.SessionId);
  out.U16Be(static_cast<uint16_t>(sizeof session.Protocol + packet.size())).U16Be(session.Protocol);
  return WithPacket(out, packet);
}

std::optional<Bytes> UnwrapIpv4(const VornPppoeData& session, ByteView frame) {
  ByteReader in(frame);
  const bool ours = in.Read<EthernetAddress>() == session.ClientAddress &&
                    in.Read<EthernetAddress>() == session.ServerAddress &&
                    in.U16Be() == session.EtherType && in.U8() == session.VersionType &&
                    in.U8() == session.Code && in.U16Be() == LoadBe(session.SessionId, 0);
  ByteReader payload(in.Bytes(in.U16Be()));
  if (!ours || payload.U16Be() != session.Protocol) return std::nullopt;
  ByteWriter out = EthernetHeader(session.ClientAddress, session.ServerAddress, kEtherTypeIpv4);
  return WithPacket(out, payload.Rest());
}

std::optional<Bytes> AnswerArp(const VornPppoeData& session, ByteView frame) {
  constexpr size_t kAddressKindsSize = 6;
  constexpr uint16_t kRequest = 1, kReply = 2;

  ByteReader in(frame);
  in.Skip(kEthernetHeaderSize);
  const ByteView address_kinds = in.Bytes(kAddressKindsSize);
  const uint16_t operation = in.U16Be();
  const auto asker = in.Read<EthernetAddress>();
  const auto asker_ip = in.Read<EFI_IPv4_ADDRESS>();
  in.Skip(sizeof(EthernetAddress));
  const auto wanted_ip = in.Read<EFI_IPv4_ADDRESS>();
  if (!in.Ok() || operation != kRequest || wanted_ip == asker_ip) return std::nullopt;

  ByteWriter out = EthernetHeader(asker, session.ServerAddress, kEtherTypeArp);
  out.Append(address_kinds).U16Be(kReply);
  out.Append(AsBytes(session.ServerAddress)).Append(AsBytes(wanted_ip));
  return out.Append(AsBytes(asker)).Append(AsBytes(asker_ip)).Take();
}

}  // namespace board
