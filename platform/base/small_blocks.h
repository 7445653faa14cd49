// Small blocks of a few sizes, cut from large chunks, with each freed block kept for the next
// request of its size. The firmware's pool takes about a microsecond for a block, and a screen is
// built from thousands of them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

class SmallBlocks {
 public:
  // The largest block that is served; larger ones go to the caller's own allocator.
  static constexpr size_t kLargest = 4096;
  // Blocks come from chunks of this size, aligned at least to kAlignment. Chunks are never given
  // back: their blocks serve the next requests.
  static constexpr size_t kChunkSize = 64 * 1024;
  static constexpr size_t kAlignment = 16;

  // Gives a chunk of kChunkSize bytes, or null.
  using ChunkSource = void* (*)();

  explicit constexpr SmallBlocks(ChunkSource source) : source_(source) {}
  SmallBlocks(const SmallBlocks&) = delete;
  SmallBlocks& operator=(const SmallBlocks&) = delete;

  static constexpr bool Serves(size_t size) { return size <= kLargest; }

  // A block of at least `size` bytes aligned to kAlignment, or null when no chunk could be had.
  // `size` is one that Serves.
  void* Take(size_t size);
  // Takes back a block from Take, with the size that was asked for then.
  void Give(void* block, size_t size);

 private:
  struct FreeBlock {
    FreeBlock* next;
  };

  // Multiples of kAlignment, each at most a quarter above the one before, so that little is lost.
  static constexpr std::array<uint16_t, 22> kSizes = {16,   32,   48,   64,   80,   96,  128, 160,
                                                      192,  256,  320,  384,  512,  640, 768, 1024,
                                                      1280, 1536, 2048, 2560, 3072, 4096};
  static_assert(kSizes.back() == kLargest);

  static size_t ClassOf(size_t size);
  bool TakeChunk();

  std::array<FreeBlock*, kSizes.size()> free_{};
  uint8_t* unused_ = nullptr;  // The part of the last chunk that no block has been cut from.
  size_t unused_size_ = 0;
  ChunkSource source_;
};
