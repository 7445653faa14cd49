/*
 * Checks the clock, the animations and the queue of deferred calls on a simulated machine whose
 * time the tests move by hand. Pass stands in for the main loop: each entry advances the clock and
 * then fires the animation notifiers once. Recorder turns the callbacks into words, so their order
 * can be compared as a string.
 */
#include "gui/toolkit/runtime/animation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "gui/toolkit/input/input_manager.h"
#include "gui/toolkit/runtime/clock.h"
#include "gui/toolkit/runtime/event_delegate.h"
#include "platform/base/ref.h"
#include "tests/fake/machine.h"

namespace {

// Logs its progress in tens of percent, and its other events by name.
class Recorder : public CAnimation {
 public:
  using CAnimation::CAnimation;

  void OnProgress(CAnimation&, double p) override {
    log += std::to_string(std::lround(p * 10)) + " ";
  }
  void OnCue(CAnimation&, int) override { log += "cue "; }
  void OnRepeat(CAnimation&) override { log += "turn "; }
  void OnEnd(CAnimation&) override {
    log += "end ";
    // The action is taken out before it runs, so it runs once. It may even destroy this recorder,
    // because the local copy outlives it and no member is touched afterwards.
    if (const std::function<void()> action = std::exchange(at_end, nullptr)) action();
  }

  std::string log;
  std::function<void()> at_end;
};

class Animation : public testing::Test {
 protected:
  void SetUp() override { fake::PowerOn(); }

  static void Pass(std::initializer_list<int> after_ms) {
    for (const int ms : after_ms) {
      fake::AdvanceMs(ms);
      CInputManager::Instance().FirePendingNotifiers(LoopNotifyKind::kAnimation);
    }
  }
};

TEST_F(Animation, ClockConvertsTheWholeRangeOfTheCounter) {
  const uint64_t second = GuiTscFrequency();
  EXPECT_NEAR(second, fake::kTscPerSecond, fake::kTscPerSecond / 100.0);
  EXPECT_EQ(GuiTicksToMs(second * 7 + second / 4), 7250u);
  // The highest counter value times 1000 does not fit in 64 bits, so the expected value is worked
  // out in 128.
  EXPECT_EQ(GuiTicksToMs(~uint64_t{0}), static_cast<uint64_t>((__uint128_t{1000} << 64) / second));
}

TEST(Clock, FindsTheHighestBitSet) {
  constexpr std::pair<uint64_t, int> kCases[] = {
      {0, -1}, {1, 0}, {0x2'0000'0001, 33}, {0x3'FFFF'FFFF, 33}, {~uint64_t{0}, 63}};
  for (const auto& [value, bit] : kCases) EXPECT_EQ(HighBitSet64(value), bit) << value;
}

TEST_F(Animation, RunsOnceAndThenLetsTheLoopRest) {
  Recorder animation(1000);
  animation.SetDelay(200);
  animation.SetCuePoint(1, 650);
  animation.Start();
  // Progress counts from the end of the delay, but the cue from the start: at 700 ms the run is at
  // 500, logged as 5, and the cue of 650 is already due.
  Pass({100, 300, 300, 600, 100});
  EXPECT_EQ(animation.log, "2 cue 5 10 end ");
  EXPECT_FALSE(animation.IsRunning());
  EXPECT_FALSE(CInputManager::Instance().IsNotifyPending(LoopNotifyKind::kAnimation));
}

TEST_F(Animation, ReversesAndDoesNotCountAPause) {
  Recorder animation(1000);
  animation.SetAutoReverse(true);
  animation.Start();
  // The second run goes backwards, so 300 ms into it the log says 7. The 5000 ms of the pause are
  // left out, and the next 100 ms lead to 6.
  Pass({1010, 300});
  animation.Stop();
  Pass({5000});
  animation.Resume();
  Pass({100, 700});
  EXPECT_EQ(animation.log, "10 end turn 7 6 0 end turn ");
}

TEST_F(Animation, AListenerMayRestartStartAnotherOrDestroy) {
  Recorder restarted(100), follower(1000);
  auto destroyed = std::make_unique<Recorder>(100);
  restarted.at_end = [&] {
    // The new runs now start later than the pass that is still under way began, and follower must
    // show 0 all the same.
    fake::AdvanceMs(5);
    restarted.Start();
    follower.Start();
  };
  destroyed->SetRepeat(true);
  // Destroys the animation inside its own OnEnd although it is set to repeat; nothing may be
  // called on it after that.
  destroyed->at_end = [&] { destroyed.reset(); };
  restarted.Start();
  destroyed->Start();
  Pass({110, 110});
  EXPECT_EQ(restarted.log, "10 end 10 end ");
  EXPECT_EQ(follower.log, "0 1 ");
  EXPECT_FALSE(destroyed);
}

TEST_F(Animation, FinishedRunsGiveTheirSlotsBack) {
  std::vector<Recorder> animations(401);
  for (Recorder& animation : animations) animation.Start();
  // The first 400 runs fill the slots, so the 401st does not start until others have ended.
  EXPECT_FALSE(animations.back().IsRunning());
  Pass({1});
  animations.back().Start();
  Pass({1});
  EXPECT_EQ(animations.back().log, "10 end ");
}

TEST(DeferredCalls, RunNewestFirstUntilNoneIsSignalledEvenIfReleasedMeanwhile) {
  std::string log;
  Ref<CMemberCall> oldest, middle, newest;
  oldest = MakeRef<CMemberCall>([&] {
    newest->MarkPending();
    oldest.reset();
    log += "oldest ";
  });
  middle = MakeRef<CMemberCall>([&] { log += "middle "; });
  newest = MakeRef<CMemberCall>([&] {
    middle.reset();
    log += "newest ";
  });
  for (CMemberCall* call : {oldest.get(), oldest.get(), middle.get(), newest.get()})
    call->MarkPending();
  CEventDelegateQueue::Instance().Run();
  // newest runs first and releases middle, whose signal is then dropped. oldest, marked twice,
  // runs once; it signals newest again and releases itself while still running, so the queue has
  // to keep it alive for the call.
  EXPECT_EQ(log, "newest oldest newest ");
}

}  // namespace
