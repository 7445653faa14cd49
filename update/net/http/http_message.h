// The text of HTTP/1.1: a GET request, and a response as it arrives in pieces.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/bytes.h"
#include "platform/uefi/protocols/network.h"

// Whether a path or host can stand in a request: short enough, and without a blank or a control
// character, by which it could add to the request.
bool HttpIsRequestWord(std::string_view word);

std::optional<std::string> HttpBuildRequest(std::string_view host, std::string_view path);

// The code of the status line in a header.
std::optional<uint64_t> GetResponseCode(std::string_view header);

// Accepts only status 200 with a positive Content-Length.
class HttpResponse {
 public:
  enum class State { kHeader, kBody, kComplete, kRefused };

  State Add(ByteView piece);

  State state() const { return state_; }
  bool IsEmpty() const { return header_.empty(); }
  uint64_t ExpectedSize() const { return expected_size_; }
  uint64_t ReceivedSize() const { return body_.size(); }
  Bytes TakeBody() { return std::move(body_); }

 private:
  State AddToHeader(ByteView piece);
  State AddToBody(ByteView piece);

  State state_ = State::kHeader;
  std::string header_;
  uint64_t expected_size_ = 0;
  Bytes body_;
};

// Four decimal parts, with blanks allowed around them.
std::optional<EFI_IPv4_ADDRESS> ParseIpv4Address(std::string_view text);
