#include "update/net/http/http_message.h"

#include "platform/base/text.h"
#include "update/net/http/text_scan.h"

namespace {

constexpr size_t kLongestWord = 127;
constexpr size_t kLongestHeader = 16 * 1024;
// The last piece may bring more than was announced, and is kept whole.
constexpr size_t kSpareRoom = 4096;
constexpr uint64_t kStatusOk = 200;
constexpr std::string_view kBlankLine = "\r\n\r\n";

std::optional<uint64_t> GetContentLength(std::string header) {
  for (char& c : header) c = ToAsciiUpper(c);
  std::string_view rest = header;
  if (!SkipPast(rest, "\nCONTENT-LENGTH:")) return std::nullopt;
  SkipAnyOf(rest, " \t");
  return TakeDecimal(rest);
}

}  // namespace

bool HttpIsRequestWord(std::string_view word) {
  constexpr unsigned char kDelete = 0x7F;
  return !word.empty() && word.size() <= kLongestWord &&
         std::none_of(word.begin(), word.end(),
                      [](unsigned char c) { return c <= ' ' || c == kDelete; });
}

std::optional<std::string> HttpBuildRequest(std::string_view host, std::string_view path) {
  if (!HttpIsRequestWord(host) || !HttpIsRequestWord(path)) return std::nullopt;
  return std::string("GET ")
      .append(path)
      .append(" HTTP/1.1\r\nAccept: */*\r\nAccept-Encoding: gzip, deflate\r\nHost: ")
      .append(host)
      .append("\r\nConnection: Keep-Alive\r\n\r\n");
}

std::optional<uint64_t> GetResponseCode(std::string_view header) {
  constexpr size_t kVersionAndBlank = 4;
  constexpr size_t kCodeDigits = 3;
  if (!SkipPast(header, "HTTP/") || header.size() < kVersionAndBlank) return std::nullopt;
  header = header.substr(kVersionAndBlank, kCodeDigits);
  return TakeDecimal(header);
}

HttpResponse::State HttpResponse::Add(ByteView piece) {
  if (state_ == State::kHeader) return state_ = AddToHeader(piece);
  if (state_ == State::kBody) return state_ = AddToBody(piece);
  return state_;
}

HttpResponse::State HttpResponse::AddToHeader(ByteView piece) {
  header_.append(piece.begin(), piece.end());
  const size_t end = header_.find(kBlankLine);
  if (end == std::string::npos)
    return header_.size() > kLongestHeader ? State::kRefused : State::kHeader;
  const size_t body_bytes = header_.size() - (end + kBlankLine.size());
  header_.resize(end + kBlankLine.size());

  const uint64_t length = GetContentLength(header_).value_or(0);
  if (GetResponseCode(header_) != kStatusOk || length == 0 || length > largest_body_ ||
      !body_.Allocate(length + kSpareRoom)) {
    return State::kRefused;
  }
  expected_size_ = length;
  return AddToBody(piece.last(body_bytes));
}

HttpResponse::State HttpResponse::AddToBody(ByteView piece) {
  body_.Append(piece);
  return body_.size() < expected_size_ ? State::kBody : State::kComplete;
}

HttpResponse::State HttpResponse::Filled(size_t count) {
  if (state_ != State::kBody) return state_;
  body_.Grow(count);
  return state_ = body_.size() < expected_size_ ? State::kBody : State::kComplete;
}

bool HttpBody::Allocate(size_t capacity) {
  bytes_.reset(new (std::nothrow) uint8_t[capacity]);
  capacity_ = bytes_ ? capacity : 0;
  size_ = 0;
  return bytes_ != nullptr;
}

MutableByteView HttpBody::Room(size_t most) const {
  return {bytes_.get() + size_, std::min(most, capacity_ - size_)};
}

void HttpBody::Append(ByteView bytes) {
  const MutableByteView room = Room(bytes.size());
  std::copy_n(bytes.begin(), room.size(), room.begin());
  size_ += room.size();
}

std::optional<EFI_IPv4_ADDRESS> ParseIpv4Address(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\n\r";
  SkipAnyOf(text, kBlanks);
  EFI_IPv4_ADDRESS address{};
  for (uint8_t& octet : address.Addr) {
    if (&octet != address.Addr) {
      if (!text.starts_with('.')) return std::nullopt;
      text.remove_prefix(1);
    }
    const std::optional<uint64_t> value = TakeDecimal(text);
    if (!value || *value > UINT8_MAX) return std::nullopt;
    octet = static_cast<uint8_t>(*value);
  }
  if (!text.empty() && kBlanks.find(text[0]) == std::string_view::npos) return std::nullopt;
  return address;
}
