#include "update/net/dns/dns_message.h"

#include <algorithm>

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"

namespace {

constexpr size_t kLongestLabel = 31;
constexpr size_t kLongestQuery = 128;
constexpr size_t kHeaderSize = 12;
constexpr size_t kTypeAndClassSize = 4;

constexpr uint16_t kIsResponse = 0x8000;
constexpr uint16_t kRecursionDesired = 0x0100;
constexpr uint16_t kRecursionAvailable = 0x0080;
constexpr uint16_t kTypeAddress = 1;
constexpr uint16_t kClassInternet = 1;
constexpr uint8_t kNamePointer = 0xC0;

void SkipName(ByteReader& in) {
  while (const uint8_t length = in.U8()) {
    if ((length & kNamePointer) == kNamePointer) return in.Skip(1);
    in.Skip(length);
  }
}

bool ReadIsInternetAddress(ByteReader& in) {
  const uint16_t type = in.U16Be();
  return in.U16Be() == kClassInternet && type == kTypeAddress;
}

}  // namespace

std::optional<Bytes> DnsBuildQuery(uint16_t transaction_id, std::string_view host) {
  ByteWriter out;
  out.U16Be(transaction_id).U16Be(kRecursionDesired).U16Be(1).U16Be(0).U16Be(0).U16Be(0);
  do {
    const std::string_view label = host.substr(0, host.find('.'));
    if (label.empty() || label.size() > kLongestLabel) return std::nullopt;
    out.U8(static_cast<uint8_t>(label.size())).Append(AsBytes(label));
    host.remove_prefix(std::min(label.size() + 1, host.size()));
  } while (!host.empty());
  out.U8(0).U16Be(kTypeAddress).U16Be(kClassInternet);
  if (out.Size() > kLongestQuery) return std::nullopt;
  return out.Take();
}

DnsAnswer DnsReadResponse(ByteView query, ByteView response) {
  ByteReader in(response);
  if (in.U16Be() != ByteReader(query).U16Be())
    return {.complaint = "Transaction ID wrong!", .other_query = true};
  const uint16_t flags = in.U16Be();
  if (!(flags & (kIsResponse | kRecursionDesired)) || !(flags & kRecursionAvailable))
    return {.complaint = "Query error: not standard query!"};
  if (in.U16Be() != 1) return {.complaint = "question count wrong!"};
  const uint16_t answers = in.U16Be();

  in.Seek(kHeaderSize);
  const ByteView name = query.subspan(kHeaderSize, query.size() - kHeaderSize - kTypeAndClassSize);
  const ByteView echo = in.Bytes(name.size());
  if (!std::equal(name.begin(), name.end(), echo.begin(), echo.end()))
    return {.complaint = "question query wrong!"};
  if (!ReadIsInternetAddress(in)) return {.complaint = "Not Type A,Class IN!"};

  for (uint16_t i = 0; i < answers && in.Ok(); ++i) {
    SkipName(in);
    const bool is_address = ReadIsInternetAddress(in);
    in.U32();  // Time to live.
    const ByteView data = in.Bytes(in.U16Be());
    if (is_address && data.size() == sizeof(EFI_IPv4_ADDRESS))
      return {LoadAs<EFI_IPv4_ADDRESS>(data)};
  }
  return {.complaint = "no IP answer!"};
}
