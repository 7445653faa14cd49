#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace kit {

// A rewindable source of bytes of known length.
class Stream {
 public:
  virtual ~Stream() = default;

  virtual size_t Length() const = 0;
  // Returns how many bytes were read: fewer than asked for at the end or after an error.
  virtual size_t Read(std::span<uint8_t> buffer) = 0;
  virtual bool Rewind() = 0;

  // Everything from the start; nothing when it cannot be read or held.
  std::optional<std::vector<uint8_t>> ReadAll();
  // Leaves the stream rewound.
  bool StartsWith(std::span<const uint8_t> signature);
};

// Reads bytes that outlive the stream.
class MemoryStream final : public Stream {
 public:
  explicit MemoryStream(std::span<const uint8_t> data) : data_(data) {}

  size_t Length() const override { return data_.size(); }
  size_t Read(std::span<uint8_t> buffer) override;
  bool Rewind() override;

 private:
  std::span<const uint8_t> data_;
  size_t position_ = 0;
};

}  // namespace kit
