// malloc and operator new: small blocks from chunks of whole pages, larger ones from the
// boot-services pool or as pages, which are kept for the next large blocks once freed.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/base/small_blocks.h"
#include "platform/base/spare_pages.h"
#include "platform/runtime/heap.h"
#include "platform/runtime/panic.h"
#include "platform/uefi/owners.h"
#include "platform/uefi/services.h"

namespace {

// The pool aligns to 8 and the language promises 16.
constexpr size_t kAlignment = 16;

// Lies just before every block.
struct BlockHeader {
  void* buffer;
  size_t size;
};

constexpr size_t kOverhead = sizeof(BlockHeader) + kAlignment - 8;

// Blocks as large as this come as whole pages: the pool takes thousands of times as long as the
// page allocator to hand out a block of megabytes, and a screen or a full-screen picture is one.
constexpr size_t kPagedBlockSize = 64 * 1024;

constexpr size_t PagesFor(size_t size) {
  return (size + kOverhead + EFI_PAGE_SIZE - 1) / EFI_PAGE_SIZE;
}

BlockHeader& HeaderOf(void* block) { return static_cast<BlockHeader*>(block)[-1]; }

static_assert(SparePages::kPageSize == EFI_PAGE_SIZE);

// Blocks of pages that were freed wait here for the next ones.
constinit SparePages spare_pages;

void* TakeChunk() {
  EFI_PHYSICAL_ADDRESS pages = 0;
  if (EFI_ERROR(LibBootServices->AllocatePages(AllocateAnyPages, EfiBootServicesData,
                                               SmallBlocks::kChunkSize / EFI_PAGE_SIZE, &pages)))
    return nullptr;
  return reinterpret_cast<void*>(static_cast<uintptr_t>(pages));
}

constinit SmallBlocks small_blocks(TakeChunk);

// Sizes as asked of malloc; what is allocated holds a block's header as well.
void* AllocateBuffer(size_t size) {
  if (SmallBlocks::Serves(size + kOverhead)) {
    // A handler of an event may allocate while the program that it interrupted does.
    const ScopedTpl guard(TPL_NOTIFY);
    return small_blocks.Take(size + kOverhead);
  }
  void* buffer = nullptr;
  if (size < kPagedBlockSize) {
    return EFI_ERROR(LibBootServices->AllocatePool(EfiBootServicesData, size + kOverhead, &buffer))
               ? nullptr
               : buffer;
  }
  {
    // A handler of an event may allocate while the program that it interrupted does.
    const ScopedTpl guard(TPL_NOTIFY);
    if (const std::optional<uintptr_t> kept = spare_pages.Take(PagesFor(size)))
      return reinterpret_cast<void*>(*kept);
  }
  EFI_PHYSICAL_ADDRESS pages = 0;
  if (EFI_ERROR(LibBootServices->AllocatePages(AllocateAnyPages, EfiBootServicesData,
                                               PagesFor(size), &pages)))
    return nullptr;
  return reinterpret_cast<void*>(static_cast<uintptr_t>(pages));
}

void FreeBuffer(void* buffer, size_t size) {
  if (SmallBlocks::Serves(size + kOverhead)) {
    const ScopedTpl guard(TPL_NOTIFY);
    small_blocks.Give(buffer, size + kOverhead);
  } else if (size < kPagedBlockSize) {
    LibBootServices->FreePool(buffer);
  } else {
    const ScopedTpl guard(TPL_NOTIFY);
    spare_pages.Keep(
        {reinterpret_cast<uintptr_t>(buffer), PagesFor(size)},
        [](SparePages::Run run) { LibBootServices->FreePages(run.address, run.pages); });
  }
}

HeapUse use;

}  // namespace

HeapUse CurrentHeapUse() { return use; }

extern "C" void* malloc(size_t size) {
  if (size > SIZE_MAX - kOverhead - EFI_PAGE_SIZE) return nullptr;
  void* buffer = AllocateBuffer(size);
  if (!buffer) return nullptr;
  void* block = reinterpret_cast<void*>((reinterpret_cast<uintptr_t>(buffer) + kOverhead) &
                                        ~(kAlignment - 1));
  HeaderOf(block) = {buffer, size};
  use.in_use += size + kOverhead;
  use.peak = std::max(use.peak, use.in_use);
  return block;
}

extern "C" void free(void* block) {
  if (!block) return;
  const BlockHeader header = HeaderOf(block);
  use.in_use -= header.size + kOverhead;
  FreeBuffer(header.buffer, header.size);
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
