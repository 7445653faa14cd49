// malloc and operator new, on the boot-services pool.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/runtime/heap.h"
#include "platform/runtime/panic.h"
#include "platform/uefi/services.h"

namespace {

// The pool aligns to 8 and the language promises 16.
constexpr size_t kAlignment = 16;

// Lies just before every block.
struct BlockHeader {
  void* pool_buffer;
  size_t size;
};

constexpr size_t kOverhead = sizeof(BlockHeader) + kAlignment - 8;

BlockHeader& HeaderOf(void* block) { return static_cast<BlockHeader*>(block)[-1]; }

HeapUse use;

}  // namespace

HeapUse CurrentHeapUse() { return use; }

extern "C" void* malloc(size_t size) {
  void* buffer = nullptr;
  if (size > SIZE_MAX - kOverhead ||
      EFI_ERROR(LibBootServices->AllocatePool(EfiBootServicesData, size + kOverhead, &buffer)))
    return nullptr;
  void* block = reinterpret_cast<void*>((reinterpret_cast<uintptr_t>(buffer) + kOverhead) &
                                        ~(kAlignment - 1));
  HeaderOf(block) = {buffer, size};
  use.in_use += size + kOverhead;
  use.peak = std::max(use.peak, use.in_use);
  return block;
}

extern "C" void free(void* block) {
  if (!block) return;
  use.in_use -= HeaderOf(block).size + kOverhead;
  LibBootServices->FreePool(HeaderOf(block).pool_buffer);
}

extern "C" void* calloc(size_t count, size_t size) {
  size_t total;
  void* block = __builtin_mul_overflow(count, size, &total) ? nullptr : malloc(total);
  return block ? memset(block, 0, total) : nullptr;
}

extern "C" void* realloc(void* block, size_t size) {
  void* resized = malloc(size);
  if (resized && block) {
    memcpy(resized, block, std::min(size, HeaderOf(block).size));
    free(block);
  }
  return resized;
}

const std::nothrow_t std::nothrow{};

void* operator new(size_t size) {
  void* block = malloc(size);
  if (!block) Panic("out of memory");
  return block;
}
void* operator new[](size_t size) { return operator new(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return malloc(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return malloc(size); }
void operator delete(void* block) noexcept { free(block); }
void operator delete[](void* block) noexcept { free(block); }
void operator delete(void* block, size_t) noexcept { free(block); }
void operator delete[](void* block, size_t) noexcept { free(block); }
