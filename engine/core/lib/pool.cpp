#include "engine/core/lib/pool.h"

#include <algorithm>
#include <cstring>

#include "platform/base/bytes.h"

namespace {

template <typename To, typename From>
To* DuplicateAs(std::basic_string_view<From> text) {
  auto* copy = static_cast<To*>(LibAllocZeroPool((text.size() + 1) * sizeof(To)));
  if (!copy) return nullptr;
  std::transform(text.begin(), text.end(), copy, [](From character) {
    return static_cast<To>(static_cast<std::make_unsigned_t<From>>(character));
  });
  return copy;
}

}  // namespace

void* LibAllocPool(size_t size) {
  void* buffer = nullptr;
  return EFI_ERROR(LibBootServices->AllocatePool(EfiBootServicesData, size, &buffer)) ? nullptr
                                                                                      : buffer;
}

void* LibAllocZeroPool(size_t size) {
  void* buffer = LibAllocPool(size);
  if (buffer) std::memset(buffer, 0, size);
  return buffer;
}

void* PoolResize(void* buffer, size_t old_size, size_t new_size) {
  void* resized = LibAllocZeroPool(new_size);
  if (!resized || !buffer) return resized;
  std::memcpy(resized, buffer, std::min(old_size, new_size));
  LibBootServices->FreePool(buffer);
  return resized;
}

void FreeAndWipeString(char16_t** text) {
  if (!text || !*text) return;
  std::u16string_view secret(*text);
  SecureWipe(AsWritableBytes(secret));
  FreeAndClear(text);
}

char16_t* StrDuplicateWide(std::u16string_view text) { return DuplicateAs<char16_t>(text); }
char* AsciiStrDuplicate(std::string_view text) { return DuplicateAs<char>(text); }
char16_t* AsciiToWideDup(std::string_view text) { return DuplicateAs<char16_t>(text); }
char* WideToAsciiDup(std::u16string_view text) { return DuplicateAs<char>(text); }

int LibCompareMem(const void* a, const void* b, size_t length) {
  const auto* first = static_cast<const int8_t*>(a);
  const auto [left, right] = std::mismatch(first, first + length, static_cast<const int8_t*>(b));
  return left == first + length ? 0 : *left - *right;
}
