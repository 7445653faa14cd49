// Byte buffers, views of them, and the conversions between bytes and plain values.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;
using MutableByteView = std::span<uint8_t>;

template <typename T>
concept ContiguousRange = requires(const T& range) {
  range.data();
  range.size();
};

// A value that is its bytes: no pointer, and no view of something else.
template <typename T>
concept PlainData = std::is_trivially_copyable_v<T> && !std::is_pointer_v<T> && !ContiguousRange<T>;

template <PlainData T>
ByteView AsBytes(const T& value) {
  return {reinterpret_cast<const uint8_t*>(&value), sizeof value};
}

// The elements of a vector, array, span or string (without its terminator).
template <ContiguousRange T>
ByteView AsBytes(const T& range) {
  return {reinterpret_cast<const uint8_t*>(range.data()), range.size() * sizeof *range.data()};
}

template <typename T>
MutableByteView AsWritableBytes(T& value) {
  static_assert(!std::is_const_v<T>);
  const ByteView bytes = AsBytes(value);
  return {const_cast<uint8_t*>(bytes.data()), bytes.size()};
}

inline Bytes ToBytes(ByteView view) { return {view.begin(), view.end()}; }

// Whether `size` bytes at `offset` lie within `total` bytes; safe against overflow.
constexpr bool RangeFits(size_t offset, size_t size, size_t total) {
  return offset <= total && size <= total - offset;
}

constexpr size_t AlignUp(size_t value, size_t alignment) {
  return (value + alignment - 1) / alignment * alignment;
}

// A copy of the T at `offset`, aligned or not; nothing when it does not fit.
template <PlainData T>
std::optional<T> LoadAs(ByteView bytes, size_t offset = 0) {
  if (!RangeFits(offset, sizeof(T), bytes.size())) return std::nullopt;
  T value;
  std::memcpy(static_cast<void*>(&value), bytes.data() + offset, sizeof(T));
  return value;
}

// Makes room in a vector or string for a size that came from outside. There are no exceptions, so
// an ordinary allocation that fails halts the machine; these report it instead.
template <typename Container>
[[nodiscard]] bool TryReserve(Container& container, size_t count) {
  constexpr size_t kLargestBuffer = size_t{1} << 30;
  constexpr size_t kElementSize = sizeof(typename Container::value_type);
  if (count <= container.capacity()) return true;
  if (count > kLargestBuffer / kElementSize) return false;
  void* probe = ::operator new((count + 1) * kElementSize, std::nothrow);
  if (!probe) return false;
  ::operator delete(probe);
  container.reserve(count);
  return true;
}

template <typename Container>
[[nodiscard]] bool TryResize(Container& container, size_t count) {
  if (!TryReserve(container, count)) return false;
  container.resize(count);
  return true;
}

// Leaves every byte zero, but writes only the pages that are not zero already. Memory that nothing
// has written since power-on reads as zero, and in the virtual machine a page's first write costs
// its host about twice as much as reading it does: 4 MiB of it take 7 ms to clear, 3 ms to check.
inline void ClearUnlessZero(MutableByteView bytes) {
  constexpr size_t kPage = 4096;
  constexpr size_t kWordsAtOnce = 4;
  for (size_t at = 0; at < bytes.size(); at += kPage) {
    const MutableByteView page = bytes.subspan(at, std::min(kPage, bytes.size() - at));
    uint64_t seen = 0;
    size_t i = 0;
    for (uint64_t words[kWordsAtOnce]; i + sizeof words <= page.size(); i += sizeof words) {
      std::memcpy(words, page.data() + i, sizeof words);
      for (const uint64_t word : words) seen |= word;
    }
    for (; i < page.size(); ++i) seen |= page[i];
    if (seen != 0) std::memset(page.data(), 0, page.size());
  }
}

// Clears a secret in a way that the optimiser cannot drop.
inline void SecureWipe(MutableByteView bytes) {
  for (volatile uint8_t& byte : bytes) byte = 0;
}
