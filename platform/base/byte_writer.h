#pragma once

#include <string_view>
#include <utility>

#include "platform/base/bytes.h"
#include "platform/uefi/types.h"

// Builds a record field by field, little-endian unless a name says otherwise.
class ByteWriter {
 public:
  ByteWriter& Append(ByteView bytes) {
    const size_t offset = bytes_.size();
    bytes_.resize(offset + bytes.size());
    if (!bytes.empty()) std::memcpy(bytes_.data() + offset, bytes.data(), bytes.size());
    return *this;
  }
  ByteWriter& Fill(size_t count, uint8_t value = 0) {
    bytes_.resize(bytes_.size() + count, value);
    return *this;
  }

  ByteWriter& U8(uint8_t value) { return Append(AsBytes(value)); }
  ByteWriter& U16(uint16_t value) { return Append(AsBytes(value)); }
  ByteWriter& U24(uint32_t value) { return Append(AsBytes(value).first(3)); }
  ByteWriter& U32(uint32_t value) { return Append(AsBytes(value)); }
  ByteWriter& U64(uint64_t value) { return Append(AsBytes(value)); }
  ByteWriter& U16Be(uint16_t value) { return U16(__builtin_bswap16(value)); }
  ByteWriter& U32Be(uint32_t value) { return U32(__builtin_bswap32(value)); }
  ByteWriter& Guid(const EFI_GUID& guid) { return Append(AsBytes(guid)); }
  ByteWriter& Utf16z(std::u16string_view text) { return Append(AsBytes(text)).U16(0); }
  ByteWriter& Asciiz(std::string_view text) { return Append(AsBytes(text)).U8(0); }

  size_t Size() const { return bytes_.size(); }
  ByteView View() const { return bytes_; }
  Bytes Take() { return std::exchange(bytes_, {}); }

 private:
  Bytes bytes_;
};
