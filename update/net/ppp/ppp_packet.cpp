#include "update/net/ppp/ppp_packet.h"

#include "platform/base/byte_reader.h"

std::optional<LCP_PACKET> PppParsePacket(uint16_t protocol, ByteView bytes) {
  ByteReader in(bytes);
  const uint8_t code = in.U8();
  const uint8_t identifier = in.U8();
  const size_t length = in.U16Be();
  if (!in.Ok() || length < kPppHeaderSize || length > bytes.size()) return std::nullopt;
  return LCP_PACKET{protocol, code, identifier, in.Bytes(length - kPppHeaderSize),
                    bytes.first(length)};
}

std::optional<std::vector<PppOption>> PppParseOptions(ByteView data) {
  std::vector<PppOption> options;
  while (!data.empty()) {
    const size_t length = data.size() >= 2 ? data[1] : 0;
    if (length < 2 || length > data.size()) return std::nullopt;
    options.push_back({data[0], data.first(length)});
    data = data.subspan(length);
  }
  return options;
}
