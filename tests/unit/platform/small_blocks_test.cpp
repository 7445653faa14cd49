/*
 * Tests an allocator that cuts small blocks out of large chunks obtained through a callback.
 * TakeTestChunk is that callback: it records each chunk in the global chunks, so a test can count
 * them, tell which one a block lies in, or make the supply run dry. The caller passes the size
 * back to Give, and freed or left-over memory is handed out again by size class.
 */
#include "platform/base/small_blocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// The chunks that the blocks under test came from, and whether the next one may be had.
struct Chunks {
  struct Free {
    void operator()(void* chunk) const { std::free(chunk); }
  };
  std::vector<std::unique_ptr<void, Free>> taken;
  bool refuse = false;
};
Chunks chunks;

void* TakeTestChunk() {
  if (chunks.refuse) return nullptr;
  void* chunk = std::aligned_alloc(SmallBlocks::kAlignment, SmallBlocks::kChunkSize);
  chunks.taken.emplace_back(chunk);
  return chunk;
}

class SmallBlocksTest : public testing::Test {
 protected:
  // Frees the chunks and clears refuse as well, so a test that cut off the supply does not starve
  // the next.
  ~SmallBlocksTest() override { chunks = {}; }
  SmallBlocks blocks_{TakeTestChunk};
};

struct Taken {
  uintptr_t at;
  size_t size;
};

TEST_F(SmallBlocksTest, BlocksAreAlignedAndApartAndFreedOnesServeTheirSizeAgain) {
  std::vector<Taken> taken;
  for (size_t round = 0; round < 200; ++round) {
    for (const size_t size : {1U, 16U, 17U, 100U, 1000U, 4000U, 4096U}) {
      void* block = blocks_.Take(size);
      ASSERT_NE(block, nullptr) << size;
      const auto at = reinterpret_cast<uintptr_t>(block);
      EXPECT_EQ(at % SmallBlocks::kAlignment, 0U);
      taken.push_back({at, size});
    }
  }
  std::sort(taken.begin(), taken.end(), [](Taken a, Taken b) { return a.at < b.at; });
  // Once sorted by address, comparing neighbours is enough to rule out any overlap.
  for (size_t i = 1; i < taken.size(); ++i) {
    ASSERT_LE(taken[i - 1].at + taken[i - 1].size, taken[i].at) << "blocks overlap";
  }

  void* block = blocks_.Take(100);
  blocks_.Give(block, 100);
  EXPECT_NE(blocks_.Take(60), block) << "a smaller size has blocks of its own";
  EXPECT_EQ(blocks_.Take(110), block) << "the same size class takes it again";
}

TEST_F(SmallBlocksTest, TheRestOfAChunkServesSmallerBlocksAndNoChunkMeansNoBlock) {
  // Fifteen of the largest blocks leave room for one more; a small one takes part of it.
  constexpr size_t kPerChunk = SmallBlocks::kChunkSize / SmallBlocks::kLargest;
  for (size_t i = 0; i + 1 < kPerChunk; ++i) ASSERT_NE(blocks_.Take(4000), nullptr);
  ASSERT_NE(blocks_.Take(40), nullptr);
  EXPECT_EQ(chunks.taken.size(), 1U);
  // After 15 blocks of 4096 and one of 48 for the 40 bytes, 4048 are left, too few for this block,
  // so a second chunk is taken.
  ASSERT_NE(blocks_.Take(4096), nullptr);
  ASSERT_EQ(chunks.taken.size(), 2U);
  // The 4048 bytes that the first chunk had left are blocks of the largest sizes that fit.
  const auto first = reinterpret_cast<uintptr_t>(chunks.taken[0].get());
  for (const size_t size : {3000U, 700U, 180U, 10U}) {
    const auto rest = reinterpret_cast<uintptr_t>(blocks_.Take(size));
    EXPECT_GE(rest, first) << size;
    EXPECT_LT(rest, first + SmallBlocks::kChunkSize) << size;
  }

  EXPECT_EQ(blocks_.Take(SmallBlocks::kLargest + 1), nullptr);
  EXPECT_FALSE(SmallBlocks::Serves(SmallBlocks::kLargest + 1));
  chunks.refuse = true;
  // Uses up the second chunk; the next request needs a third, which is refused.
  while (blocks_.Take(4096)) {
  }
  EXPECT_EQ(chunks.taken.size(), 2U);
  EXPECT_EQ(blocks_.Take(4096), nullptr) << "with no chunk to be had";
}

}  // namespace
