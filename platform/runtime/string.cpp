// The parts of <string.h> and <stdlib.h> that the compiler and the libraries call.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Whole screens pass through memcpy and memset, so they move 16 bytes at a time. (The string
// instructions would be shorter, but an emulator runs those byte by byte.)
using Chunk = uint8_t __attribute__((vector_size(16), aligned(1), may_alias));

}  // namespace

extern "C" {

void* memmove(void* destination, const void* source, size_t size) {
  auto* to = static_cast<uint8_t*>(destination);
  auto* from = static_cast<const uint8_t*>(source);
  if (to <= from || to >= from + size) {
    size_t i = 0;
#pragma GCC unroll 4
    for (; i + sizeof(Chunk) <= size; i += sizeof(Chunk))
      *reinterpret_cast<Chunk*>(to + i) = *reinterpret_cast<const Chunk*>(from + i);
    for (; i < size; ++i) to[i] = from[i];
  } else {
    while (size >= sizeof(Chunk)) {
      size -= sizeof(Chunk);
      *reinterpret_cast<Chunk*>(to + size) = *reinterpret_cast<const Chunk*>(from + size);
    }
    while (size-- > 0) to[size] = from[size];
  }
  return destination;
}

void* memcpy(void* destination, const void* source, size_t size) {
  return memmove(destination, source, size);
}

void* memset(void* destination, int value, size_t size) {
  auto* to = static_cast<uint8_t*>(destination);
  const Chunk chunk = Chunk{} + static_cast<uint8_t>(value);
  size_t i = 0;
#pragma GCC unroll 4
  for (; i + sizeof(Chunk) <= size; i += sizeof(Chunk)) *reinterpret_cast<Chunk*>(to + i) = chunk;
  for (; i < size; ++i) to[i] = static_cast<uint8_t>(value);
  return destination;
}

int memcmp(const void* first, const void* second, size_t size) {
  auto* a = static_cast<const uint8_t*>(first);
  auto* b = static_cast<const uint8_t*>(second);
  for (size_t i = 0; i < size; ++i) {
    if (a[i] != b[i]) return a[i] - b[i];
  }
  return 0;
}

void* memchr(const void* bytes, int value, size_t size) {
  auto* begin = static_cast<uint8_t*>(const_cast<void*>(bytes));
  uint8_t* found = std::find(begin, begin + size, static_cast<uint8_t>(value));
  return found == begin + size ? nullptr : found;
}

size_t strlen(const char* text) {
  size_t length = 0;
  while (text[length]) ++length;
  return length;
}

int strncmp(const char* a, const char* b, size_t limit) {
  for (size_t i = 0; i < limit; ++i) {
    if (a[i] != b[i] || !a[i]) return static_cast<uint8_t>(a[i]) - static_cast<uint8_t>(b[i]);
  }
  return 0;
}

int strcmp(const char* a, const char* b) { return strncmp(a, b, SIZE_MAX); }

char* strcpy(char* destination, const char* source) {
  return static_cast<char*>(memcpy(destination, source, strlen(source) + 1));
}

char* strstr(const char* text, const char* wanted) {
  for (const size_t length = strlen(wanted);; ++text) {
    if (strncmp(text, wanted, length) == 0) return const_cast<char*>(text);
    if (!*text) return nullptr;
  }
}

char* strrchr(const char* text, int character) {
  for (size_t i = strlen(text) + 1; i-- > 0;) {
    if (text[i] == static_cast<char>(character)) return const_cast<char*>(text + i);
  }
  return nullptr;
}

int abs(int value) { return value < 0 ? -value : value; }

// An insertion sort: only FreeType calls it, on a few table entries.
void qsort(void* base, size_t count, size_t size, int (*compare)(const void*, const void*)) {
  auto* items = static_cast<uint8_t*>(base);
  for (size_t i = 1; i < count; ++i) {
    for (uint8_t* item = items + i * size; item != items && compare(item - size, item) > 0;
         item -= size) {
      std::swap_ranges(item - size, item, item);
    }
  }
}

}  // extern "C"
