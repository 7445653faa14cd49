// The text of HTTP/1.1: a GET request, and a response as it arrives in pieces.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/base/bytes.h"
#include "platform/uefi/protocols/network.h"

// Whether a path or host can stand in a request: short enough, and without a blank or a control
// character, by which it could add to the request.
bool HttpIsRequestWord(std::string_view word);

std::optional<std::string> HttpBuildRequest(std::string_view host, std::string_view path);

// The code of the status line in a header.
std::optional<uint64_t> GetResponseCode(std::string_view header);

// A body whose size its header announced: one allocation, not cleared, filled where it lies.
class HttpBody {
 public:
  HttpBody() = default;
  HttpBody(HttpBody&& other) noexcept { *this = std::move(other); }
  HttpBody& operator=(HttpBody&& other) noexcept {
    bytes_ = std::move(other.bytes_);
    capacity_ = std::exchange(other.capacity_, 0);
    size_ = std::exchange(other.size_, 0);
    return *this;
  }

  // False, and nothing allocated, when the memory is not there.
  [[nodiscard]] bool Allocate(size_t capacity);

  // Where the next bytes go, `most` of them at most.
  MutableByteView Room(size_t most) const;
  void Grow(size_t count) { size_ += std::min(count, capacity_ - size_); }
  // What does not fit is dropped.
  void Append(ByteView bytes);

  const uint8_t* data() const { return bytes_.get(); }
  size_t size() const { return size_; }
  ByteView View() const { return {bytes_.get(), size_}; }
  operator ByteView() const { return View(); }

 private:
  std::unique_ptr<uint8_t[]> bytes_;
  size_t capacity_ = 0;
  size_t size_ = 0;
};

// The largest body that any response may announce.
inline constexpr uint64_t kHttpLargestBody = 64 << 20;

// Accepts only status 200 with a positive Content-Length, up to the largest body it was made for.
class HttpResponse {
 public:
  enum class State { kHeader, kBody, kComplete, kRefused };

  explicit HttpResponse(uint64_t largest_body = kHttpLargestBody) : largest_body_(largest_body) {}

  State Add(ByteView piece);
  // While the body comes: the receiver writes into Room and says how much it wrote.
  MutableByteView Room(size_t most) const { return body_.Room(most); }
  State Filled(size_t count);

  State state() const { return state_; }
  bool IsEmpty() const { return header_.empty(); }
  uint64_t ExpectedSize() const { return expected_size_; }
  uint64_t ReceivedSize() const { return body_.size(); }
  HttpBody TakeBody() { return std::move(body_); }

 private:
  State AddToHeader(ByteView piece);
  State AddToBody(ByteView piece);

  uint64_t largest_body_;
  State state_ = State::kHeader;
  std::string header_;
  uint64_t expected_size_ = 0;
  HttpBody body_;
};

// Four decimal parts, with blanks allowed around them.
std::optional<EFI_IPv4_ADDRESS> ParseIpv4Address(std::string_view text);
