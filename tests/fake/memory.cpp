#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include "platform/runtime/heap.h"
#include "tests/fake/faults.h"
#include "tests/fake/inspect.h"
#include "tests/fake/internal.h"

namespace fake {
namespace {

constexpr size_t kMemorySize = size_t{512} << 20;

// New memory is not zero, so that code which assumes it is fails here too.
constexpr uint8_t kUninitialised = 0xAF;

// Blocks from before a restart are no longer counted, but the program may still free them.
struct Pool {
  std::unordered_map<void*, size_t> blocks;
  std::unordered_map<void*, size_t> earlier_blocks;
  HeapUse use;
};

void* Allocate(size_t size) {
  void* block = std::malloc(size);
  std::memset(block, kUninitialised, size);
  Pool& pool = Instance<Pool>();
  pool.blocks[block] = size;
  pool.use.in_use += size;
  pool.use.peak = std::max(pool.use.peak, pool.use.in_use);
  return block;
}

EFI_STATUS AllocatePool(EFI_MEMORY_TYPE, size_t size, void** buffer) {
  if (!buffer) return EFI_INVALID_PARAMETER;
  RETURN_IF_ERROR(Enter(Call::kAllocatePool));
  if (size > kMemorySize) return EFI_OUT_OF_RESOURCES;
  *buffer = Allocate(size);
  return EFI_SUCCESS;
}

EFI_STATUS FreePool(void* buffer) {
  if (!buffer) return EFI_INVALID_PARAMETER;
  Pool& pool = Instance<Pool>();
  if (const auto found = pool.blocks.find(buffer); found != pool.blocks.end()) {
    pool.use.in_use -= found->second;
    pool.blocks.erase(found);
  } else if (!pool.earlier_blocks.erase(buffer)) {
    Fatal("FreePool of something that is not a pool block");
  }
  std::free(buffer);
  return EFI_SUCCESS;
}

// Pages lie low in memory, so that they satisfy a caller who needs a 32-bit address.
EFI_STATUS AllocatePages(EFI_ALLOCATE_TYPE type, EFI_MEMORY_TYPE, size_t pages,
                         EFI_PHYSICAL_ADDRESS* address) {
  RETURN_IF_ERROR(Enter(Call::kAllocatePages));
  if (type == AllocateAddress) return EFI_NOT_FOUND;
  if (pages > kMemorySize / EFI_PAGE_SIZE) return EFI_OUT_OF_RESOURCES;
  void* memory = mmap(nullptr, pages * EFI_PAGE_SIZE, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_32BIT, -1, 0);
  if (memory == MAP_FAILED) return EFI_OUT_OF_RESOURCES;
  std::memset(memory, kUninitialised, pages * EFI_PAGE_SIZE);
  *address = reinterpret_cast<uintptr_t>(memory);
  return EFI_SUCCESS;
}

EFI_STATUS FreePages(EFI_PHYSICAL_ADDRESS address, size_t pages) {
  const bool freed = munmap(reinterpret_cast<void*>(address), pages * EFI_PAGE_SIZE) == 0;
  return freed ? EFI_SUCCESS : EFI_INVALID_PARAMETER;
}

EFI_STATUS GetMemoryMap(size_t* size, EFI_MEMORY_DESCRIPTOR* map, size_t* key,
                        size_t* descriptor_size, uint32_t* descriptor_version) {
  const EFI_MEMORY_DESCRIPTOR all = {EfiConventionalMemory, 0, 0, kMemorySize / EFI_PAGE_SIZE, 0};
  if (key) *key = 0;
  if (descriptor_size) *descriptor_size = sizeof all;
  if (descriptor_version) *descriptor_version = 1;
  return CopyOut(AsBytes(all), size, map);
}

}  // namespace

void ResetMemory(EFI_BOOT_SERVICES& services) {
  Instance<Pool>().earlier_blocks.merge(Instance<Pool>().blocks);
  Instance<Pool>().use = {};
  services.AllocatePool = AllocatePool;
  services.FreePool = FreePool;
  services.AllocatePages = AllocatePages;
  services.FreePages = FreePages;
  services.GetMemoryMap = GetMemoryMap;
}

void* NewPoolBlock(ByteView contents) {
  void* block = Allocate(contents.size());
  if (!contents.empty()) std::memcpy(block, contents.data(), contents.size());
  return block;
}

size_t PoolBlockCount() { return Instance<Pool>().blocks.size(); }

size_t PoolByteCount() {
  size_t total = 0;
  for (const auto& [block, size] : Instance<Pool>().blocks) total += size;
  return total;
}

}  // namespace fake

// The host's own malloc is not the pool: here the pool's use is what went through AllocatePool.
HeapUse CurrentHeapUse() { return fake::Instance<fake::Pool>().use; }
