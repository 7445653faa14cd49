#include "platform/kit/stream.h"

#include <algorithm>

#include "platform/base/bytes.h"

namespace kit {

std::optional<std::vector<uint8_t>> Stream::ReadAll() {
  Bytes data;
  if (!Rewind() || !TryResize(data, Length()) || Read(data) != data.size()) return std::nullopt;
  return data;
}

bool Stream::StartsWith(std::span<const uint8_t> signature) {
  Bytes start(signature.size());
  const bool matches =
      Rewind() && Read(start) == start.size() && std::ranges::equal(start, signature);
  return Rewind() && matches;
}

size_t MemoryStream::Read(std::span<uint8_t> buffer) {
  const size_t count = std::min(buffer.size(), data_.size() - position_);
  std::copy_n(data_.begin() + static_cast<ptrdiff_t>(position_), count, buffer.begin());
  position_ += count;
  return count;
}

bool MemoryStream::Rewind() {
  position_ = 0;
  return true;
}

}  // namespace kit
