#pragma once

#include <string>

#include "platform/base/bytes.h"
#include "platform/uefi/types.h"

// Reads bytes that came from outside. A read past the end gives zero or an empty result and makes
// Ok() false for good, so a parser reads a whole record and asks once.
class ByteReader {
 public:
  explicit ByteReader(ByteView bytes) : bytes_(bytes) {}

  bool Ok() const { return ok_; }
  bool AtEnd() const { return Remaining() == 0; }
  size_t Offset() const { return offset_; }
  size_t Remaining() const { return bytes_.size() - offset_; }

  ByteView Bytes(size_t count) {
    if (!ok_ || count > Remaining()) {
      Fail();
      return {};
    }
    offset_ += count;
    return bytes_.subspan(offset_ - count, count);
  }
  ByteView Rest() { return Bytes(Remaining()); }
  void Skip(size_t count) { Bytes(count); }
  void Seek(size_t offset) {
    if (!ok_ || offset > bytes_.size()) return Fail();
    offset_ = offset;
  }
  void Fail() {
    ok_ = false;
    offset_ = bytes_.size();
  }

  template <PlainData T>
  T Read() {
    return LoadAs<T>(Bytes(sizeof(T))).value_or(T{});
  }

  uint8_t U8() { return Read<uint8_t>(); }
  uint16_t U16() { return Read<uint16_t>(); }
  uint32_t U24() { return static_cast<uint32_t>(Unsigned(3)); }
  uint32_t U32() { return Read<uint32_t>(); }
  uint64_t U64() { return Read<uint64_t>(); }
  int16_t I16() { return Read<int16_t>(); }
  int32_t I32() { return Read<int32_t>(); }
  uint16_t U16Be() { return __builtin_bswap16(U16()); }
  uint32_t U32Be() { return __builtin_bswap32(U32()); }
  EFI_GUID Guid() { return Read<EFI_GUID>(); }

  // A little-endian number of `width` bytes, of which the low eight count.
  uint64_t Unsigned(size_t width) {
    const ByteView bytes = Bytes(width);
    uint64_t value = 0;
    for (size_t i = bytes.size(); i-- > 0;) value = value << 8 | bytes[i];
    return value;
  }

  // Texts whose terminator must lie within the bytes.
  std::u16string Utf16z() { return Terminated<char16_t>(); }
  std::string Asciiz() { return Terminated<char>(); }

 private:
  template <typename Char>
  std::basic_string<Char> Terminated() {
    std::basic_string<Char> text;
    while (const Char c = Read<Char>()) text.push_back(c);
    if (!ok_) text.clear();
    return text;
  }

  ByteView bytes_;
  size_t offset_ = 0;
  bool ok_ = true;
};
