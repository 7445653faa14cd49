#include "update/net/pppoe/pppoe_frame.h"

#include "platform/base/byte_reader.h"

std::optional<PPPOE_FRAME> PppoeParseFrame(ByteView bytes) {
  ByteReader in(bytes);
  PPPOE_FRAME frame{};
  frame.destination = in.Read<EthernetAddress>();
  frame.source = in.Read<EthernetAddress>();
  frame.ether_type = in.U16Be();
  const uint8_t version_type = in.U8();
  frame.code = in.Read<PppoeCode>();
  frame.session_id = in.U16Be();
  frame.payload = in.Bytes(in.U16Be());
  if (!in.Ok() || version_type != kPppoeVersionType) return std::nullopt;
  return frame;
}

Bytes PppoeBuildFrame(const PPPOE_FRAME& frame) {
  ByteWriter out;
  out.Append(AsBytes(frame.destination)).Append(AsBytes(frame.source)).U16Be(frame.ether_type);
  out.U8(kPppoeVersionType).Append(AsBytes(frame.code)).U16Be(frame.session_id);
  out.U16Be(static_cast<uint16_t>(frame.payload.size())).Append(frame.payload);
  return out.Take();
}

std::optional<PppoeTags> PppoeParseTags(ByteView payload) {
  PppoeTags tags;
  for (ByteReader in(payload); !in.AtEnd();) {
    const auto type = static_cast<PppoeTag>(in.U16Be());
    const ByteView value = in.Bytes(in.U16Be());
    if (!in.Ok()) return std::nullopt;
    switch (type) {
      case PppoeTag::kEndOfList:
        return value.empty() ? std::optional(tags) : std::nullopt;
      case PppoeTag::kServiceName:
        tags.service_names.push_back(value);
        break;
      case PppoeTag::kAcName:
        tags.ac_name = value;
        break;
      case PppoeTag::kAcCookie:
        tags.ac_cookie = value;
        break;
      case PppoeTag::kHostUniq:
        if (value.size() != sizeof(uint32_t)) return std::nullopt;
        tags.host_uniq = LoadAs<uint32_t>(value);
        break;
      case PppoeTag::kServiceNameError:
        tags.error = "Service-Name-Error";
        break;
      case PppoeTag::kAcSystemError:
        tags.error = "AC-System-Error";
        break;
      case PppoeTag::kGenericError:
        tags.error = "Generic-Error";
        break;
    }
  }
  return tags;
}

namespace {

constexpr size_t kLargestPayload = 1484;
constexpr size_t kTagHeaderSize = 4;

}  // namespace

EFI_STATUS PPPOE_Append_Tag(ByteWriter& payload, PppoeTag type, ByteView value) {
  if (payload.Size() + kTagHeaderSize + value.size() > kLargestPayload) return EFI_ABORTED;
  payload.U16Be(static_cast<uint16_t>(type))
      .U16Be(static_cast<uint16_t>(value.size()))
      .Append(value);
  return EFI_SUCCESS;
}

bool PppoeTagsFit(std::initializer_list<size_t> value_sizes) {
  size_t size = 0;
  for (const size_t value : value_sizes) size += kTagHeaderSize + value;
  return size <= kLargestPayload;
}
