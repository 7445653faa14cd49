/*
 * Checks that Collect frees retired objects in the order of their retirement, and not while a Hold
 * is alive.
 */
#include "gui/toolkit/runtime/reaper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Says when it is freed, and may retire another thing as it goes, as a view's component may.
class Tracked {
 public:
  Tracked(std::vector<int>& freed, int id, std::unique_ptr<Tracked> next = nullptr)
      : freed_(freed), id_(id), next_(std::move(next)) {}
  ~Tracked() {
    freed_.push_back(id_);
    // next_ is null at the end of a chain, so Retire has to accept null.
    Reaper::Retire(std::move(next_));
  }

 private:
  std::vector<int>& freed_;
  int id_;
  std::unique_ptr<Tracked> next_;
};

class ReaperTest : public testing::Test {
 protected:
  // The retired objects are kept in one place for the whole program, so a test starts by emptying
  // it.
  void SetUp() override { Reaper::Collect(); }
  void Retire(int id, std::unique_ptr<Tracked> next = nullptr) {
    Reaper::Retire(std::make_unique<Tracked>(freed_, id, std::move(next)));
  }

  std::vector<int> freed_;
};

TEST_F(ReaperTest, FreesOnlyOutsideEveryHoldInTheOrderOfRetirement) {
  {
    const Reaper::Hold pass;
    Retire(1);
    {
      const Reaper::Hold nested_pass;
      Retire(2);
      Reaper::Collect();
    }
    // The inner hold is gone, but the outer one still blocks.
    Reaper::Collect();
    EXPECT_THAT(freed_, IsEmpty()) << "a handler further up may still use them";
  }
  Retire(3);
  Reaper::Collect();
  EXPECT_THAT(freed_, ElementsAre(1, 2, 3));
  Reaper::Collect();
  EXPECT_THAT(freed_, ElementsAre(1, 2, 3));
}

TEST_F(ReaperTest, WhatAnObjectRetiresAsItIsFreedGoesInTheSameCollect) {
  Retire(1, std::make_unique<Tracked>(freed_, 2, std::make_unique<Tracked>(freed_, 3)));
  Retire(4);
  Reaper::Collect();
  // What 1 retires joins the end of the queue, behind 4, and 3 follows once 2 is freed.
  EXPECT_THAT(freed_, ElementsAre(1, 4, 2, 3));
}

}  // namespace
