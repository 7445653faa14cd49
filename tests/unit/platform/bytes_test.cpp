#include "platform/base/bytes.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <algorithm>

namespace {

constexpr size_t kPage = 4096;

// The pages that are zero already are only read: here they are read-only, and a write would fault.
TEST(ClearUnlessZero, ClearsEachPageThatIsNotZeroAndOnlyReadsTheOthers) {
  constexpr size_t kPages = 4;
  void* mapped =
      mmap(nullptr, kPages * kPage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(mapped, MAP_FAILED);
  const MutableByteView bytes(static_cast<uint8_t*>(mapped), kPages * kPage);
  bytes[kPage + kPage - 1] = 0x80;  // The last word of the second page.
  bytes[3 * kPage + 3] = 1;         // The tail of the last, short page.
  ASSERT_EQ(mprotect(bytes.data(), kPage, PROT_READ), 0);
  ASSERT_EQ(mprotect(bytes.data() + 2 * kPage, kPage, PROT_READ), 0);

  ClearUnlessZero(bytes.first(3 * kPage + 5));
  EXPECT_TRUE(std::ranges::all_of(bytes, [](uint8_t byte) { return byte == 0; }));
  munmap(mapped, kPages * kPage);
}

}  // namespace
