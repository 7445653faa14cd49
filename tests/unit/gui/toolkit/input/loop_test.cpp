/*
 * Tests timers, modal loops and page refreshes by moving the rig's clock and running code inside
 * the toolkit loop with Do. Timer periods count ticks of 100 clock units. A modal loop started
 * through Do or a timer stays open while the test goes on, until EndModalLoop is called.
 */
#include "gui/toolkit/input/timer_service.h"
#include "platform/base/scope_exit.h"
#include "tests/support/probe_item.h"
#include "tests/support/toolkit_rig.h"

namespace {

using LoopTest = ToolkitRig;

TEST_F(LoopTest, ATimerCatchesUpAndKeepsItsPhase) {
  int ticks = 0;
  int thirds = 0;
  ScopedTimer every_tick;
  ScopedTimer every_third;
  every_tick.Start(1, [&] { ++ticks; });
  every_third.Start(3, [&] { ++thirds; });

  // Three ticks are due by 350 and all are delivered. The fourth comes at 400, not 450, so the
  // late delivery did not shift the schedule.
  Advance(350, 350);
  EXPECT_EQ(ticks, 3);
  Advance(50);
  EXPECT_EQ(ticks, 4);
  Advance(500);
  EXPECT_EQ(thirds, 3);
}

TEST_F(LoopTest, ATimerMayStopItselfOrOpenADialog) {
  int fired = 0;
  auto timer = std::make_unique<ScopedTimer>();
  // The callback destroys its own timer and then reads a captured string, so the callable must
  // outlive the stop. A hundred characters are too many for the string's inline storage, which
  // puts them on the heap.
  timer->Start(1, [&, word = std::string(100, 'x')] {
    timer.reset();
    fired += word.back() == 'x';
  });
  int dialogs = 0;
  ScopedTimer slow;
  slow.Start(5, [&] {
    // First due at 500. The loop opened here is still running when Advance returns, with the
    // callback waiting inside it.
    ++dialogs;
    Input().RunModalLoop();
  });

  Advance(900);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(dialogs, 1);
  Do([] { Input().EndModalLoop(); });
}

TEST_F(LoopTest, AFullTimerTableHandsOutWhatIsFreed) {
  CTimerService& timers = CTimerService::Instance();
  std::vector<TimerHandle> taken;
  // The service outlives the test, and the next one needs its timers.
  const ScopeExit free_all([&] {
    for (const TimerHandle timer : taken) timers.Stop(timer);
  });
  for (int i = 0; i < 64; ++i) taken.push_back(timers.AddCallbackTimer([] {}, 1));
  EXPECT_EQ(timers.AddCallbackTimer([] {}, 1), kNoTimer);
  timers.Stop(kNoTimer);
  // Frees one place in the full table, and the next timer gets the same handle. It is therefore
  // still listed in the vector and is stopped with the others.
  timers.Stop(0x80000007);
  EXPECT_EQ(timers.AddCallbackTimer([] {}, 1), 0x80000007);
}

TEST_F(LoopTest, AViewTimerOutlivesItsView) {
  auto* first = Add<ProbeItem>(nullptr);
  auto* second = Add<ProbeItem>(nullptr);
  const TimerHandle timer = CTimerService::Instance().AddViewTimer(first->GetView(), 10, 0);
  Advance(1500);
  EXPECT_EQ(first->TakeLog(), "timer");

  first->GetView()->RemoveFromParent();
  // The timer comes due at 2000 with its view gone. It gets a new view at 2500 and fires at 3000,
  // so its phase was kept.
  Advance(1000);
  CTimerService::Instance().SetTimerView(timer, second->GetView());
  Advance(500);
  EXPECT_EQ(second->TakeLog(), "timer");
}

TEST_F(LoopTest, ASinglePassPaintsAndReturns) {
  kit::Color seen = 0;
  Do([&] {
    const auto* item = Add<ProbeItem>(
        nullptr, {{Prop::kWidth, 10}, {Prop::kHeight, 10}, {Prop::kBackground, kit::kWhite}});
    Input().RunModalPass();
    // Read before Do returns, so the colour must come from that single pass.
    seen = ColorAt(item->GetView());
  });
  EXPECT_EQ(seen, kit::kWhite);
}

TEST_F(LoopTest, PagesAreRefreshedOnlyByTheMainLoop) {
  int refreshes = 0;
  Input().SetPageRefreshHandler([&] { ++refreshes; });
  Do([] { Input().RunModalLoop(); });
  // Requested while the modal loop is open; the request waits until the main loop resumes, then is
  // served once and cleared.
  Input().RequestPageRefresh();
  Settle();
  EXPECT_EQ(refreshes, 0);

  Do([] { Input().EndModalLoop(); });
  EXPECT_EQ(refreshes, 1);
  EXPECT_FALSE(Input().IsPageRefreshRequested());
  Do([] { Input().Quit(); });
  EXPECT_FALSE(IsRunning());
}

}  // namespace
