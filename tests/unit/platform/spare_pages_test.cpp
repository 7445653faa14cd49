#include "platform/base/spare_pages.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Run = SparePages::Run;
constexpr uintptr_t kPage = SparePages::kPageSize;
constexpr uintptr_t kBase = 0x100000;

uintptr_t At(size_t page) { return kBase + page * kPage; }

// What went back to the firmware, in order.
struct Released {
  std::vector<Run> runs;
  void operator()(Run run) { runs.push_back(run); }
};

TEST(SparePages, AFreedRunServesTheNextBlocksFromItsFront) {
  SparePages spare;
  Released released;
  spare.Keep({At(0), 10}, released);
  EXPECT_EQ(spare.Take(11), std::nullopt);
  EXPECT_EQ(spare.Take(4), At(0));
  EXPECT_EQ(spare.Take(6), At(4));
  EXPECT_EQ(spare.Take(1), std::nullopt);
  EXPECT_EQ(spare.KeptPages(), 0U);
  EXPECT_TRUE(released.runs.empty());
}

TEST(SparePages, TheSmallestRunThatFitsIsTaken) {
  SparePages spare;
  Released released;
  spare.Keep({At(0), 8}, released);
  spare.Keep({At(100), 3}, released);
  spare.Keep({At(200), 5}, released);
  EXPECT_EQ(spare.Take(4), At(200));
  EXPECT_EQ(spare.Take(3), At(100));
  EXPECT_EQ(spare.KeptPages(), 9U);
}

// A block cut from the front of a run, once freed, makes the run whole again, and a run between two
// kept ones joins both, so that a large block fits again later.
TEST(SparePages, RunsThatTouchAreJoined) {
  SparePages spare;
  Released released;
  spare.Keep({At(0), 10}, released);
  ASSERT_EQ(spare.Take(4), At(0));
  spare.Keep({At(0), 4}, released);
  EXPECT_EQ(spare.KeptRuns(), 1U);
  EXPECT_EQ(spare.Take(10), At(0));

  spare.Keep({At(20), 5}, released);
  spare.Keep({At(10), 5}, released);
  spare.Keep({At(15), 5}, released);
  EXPECT_EQ(spare.KeptRuns(), 1U);
  EXPECT_EQ(spare.Take(15), At(10));
  EXPECT_TRUE(released.runs.empty());
}

TEST(SparePages, WhatExceedsTheBudgetGoesBackLargestFirst) {
  constexpr size_t kBudget = SparePages::kBudgetPages;
  SparePages spare;
  Released released;
  spare.Keep({At(0), kBudget / 2}, released);
  spare.Keep({At(kBudget), kBudget / 4}, released);
  spare.Keep({At(2 * kBudget), kBudget / 2}, released);
  ASSERT_EQ(released.runs.size(), 1U);
  EXPECT_EQ(released.runs[0].address, At(0));
  EXPECT_EQ(released.runs[0].pages, kBudget / 2);
  EXPECT_EQ(spare.KeptPages(), kBudget / 2 + kBudget / 4);

  // A run larger than the whole budget is not kept at all, nor does it push the others out.
  spare.Keep({At(4 * kBudget), kBudget + 1}, released);
  ASSERT_EQ(released.runs.size(), 2U);
  EXPECT_EQ(released.runs[1].address, At(4 * kBudget));
  EXPECT_EQ(spare.KeptPages(), kBudget / 2 + kBudget / 4);
}

TEST(SparePages, WhenEveryRunIsInUseTheLargestMakesRoom) {
  SparePages spare;
  Released released;
  for (size_t i = 0; i < SparePages::kMostRuns; ++i) spare.Keep({At(10 * i), 1 + i % 3}, released);
  EXPECT_TRUE(released.runs.empty());
  spare.Keep({At(10 * SparePages::kMostRuns), 1}, released);
  ASSERT_EQ(released.runs.size(), 1U);
  EXPECT_EQ(released.runs[0].pages, 3U);
  EXPECT_EQ(spare.KeptRuns(), SparePages::kMostRuns);
}

}  // namespace
