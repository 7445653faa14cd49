#include "platform/base/small_blocks.h"

#include <algorithm>

size_t SmallBlocks::ClassOf(size_t size) {
  return static_cast<size_t>(std::lower_bound(kSizes.begin(), kSizes.end(), size) - kSizes.begin());
}

void* SmallBlocks::Take(size_t size) {
  const size_t size_class = ClassOf(size);
  if (size_class >= kSizes.size()) return nullptr;
  if (FreeBlock* block = free_[size_class]) {
    free_[size_class] = block->next;
    return block;
  }
  const size_t length = kSizes[size_class];
  if (unused_size_ < length && !TakeChunk()) return nullptr;
  void* block = unused_;
  unused_ += length;
  unused_size_ -= length;
  return block;
}

void SmallBlocks::Give(void* block, size_t size) {
  const size_t size_class = ClassOf(size);
  if (!block || size_class >= kSizes.size()) return;
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = free_[size_class];
  free_[size_class] = freed;
}

// What is left of the last chunk becomes blocks of the largest sizes that fit, not waste.
bool SmallBlocks::TakeChunk() {
  auto* chunk = static_cast<uint8_t*>(source_());
  if (!chunk) return false;
  for (size_t size_class = kSizes.size(); size_class-- > 0 && unused_size_ >= kSizes.front();) {
    while (unused_size_ >= kSizes[size_class]) {
      Give(unused_, kSizes[size_class]);
      unused_ += kSizes[size_class];
      unused_size_ -= kSizes[size_class];
    }
  }
  unused_ = chunk;
  unused_size_ = kChunkSize;
  return true;
}
