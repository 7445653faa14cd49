#include "tests/fake/clock.h"

#include <algorithm>
#include <map>

#include "platform/hardware/instructions.h"
#include "tests/fake/internal.h"

namespace fake {
namespace {

constexpr uint64_t kTicksPerMicrosecond = kTimerTicksPerMillisecond / 1000;

// So many readings of the counter at one instant can only be a delay loop.
constexpr size_t kSpinReadings = 10'000;

// A test that has waited this long outside a task waits for something that will not come.
constexpr uint64_t kPatienceTicks = 3600 * kTimerTicksPerSecond;

struct Clock {
  uint64_t now = 0;
  uint64_t poll_cost = kTimerTicksPerMillisecond;
  uint64_t polled = 0;
  size_t readings = 0;
  std::multimap<uint64_t, std::function<void()>> actions;
};

// Timer handlers and actions may advance the clock themselves, so it is read afresh at every step.
void AdvanceTicks(uint64_t ticks) {
  Clock& clock = Instance<Clock>();
  const uint64_t goal = clock.now + ticks;
  do {
    uint64_t step = std::min(goal, NextTimerDeadline().value_or(goal));
    if (!clock.actions.empty()) step = std::min(step, clock.actions.begin()->first);
    clock.now = std::max(clock.now, step);
    clock.readings = 0;
    while (!clock.actions.empty() && clock.actions.begin()->first <= clock.now) {
      clock.actions.extract(clock.actions.begin()).mapped()();
    }
    FireTimers();
    YieldIfDue();
  } while (clock.now < goal);
}

}  // namespace

void ResetClock() { Instance<Clock>() = {}; }
uint64_t NowTicks() { return Instance<Clock>().now; }
uint64_t NowMs() { return NowTicks() / kTimerTicksPerMillisecond; }
void AdvanceMs(uint64_t milliseconds) { AdvanceTicks(milliseconds * kTimerTicksPerMillisecond); }
void AdvanceUs(uint64_t microseconds) { AdvanceTicks(microseconds * kTicksPerMicrosecond); }

void AfterMs(uint64_t milliseconds, std::function<void()> action) {
  Instance<Clock>().actions.emplace(NowTicks() + milliseconds * kTimerTicksPerMillisecond,
                                    std::move(action));
}

void SetPollCostUs(uint64_t microseconds) {
  Instance<Clock>().poll_cost = microseconds * kTicksPerMicrosecond;
}

void Poll() {
  Clock& clock = Instance<Clock>();
  if (!InTask()) {
    clock.polled += clock.poll_cost;
    if (clock.polled > kPatienceTicks) {
      Fatal("the program has been waiting for an hour; run it in a fake::Task");
    }
  }
  AdvanceTicks(clock.poll_cost);
}

}  // namespace fake

uint64_t hw::instructions::ReadTsc() {
  if (++fake::Instance<fake::Clock>().readings > fake::kSpinReadings) fake::AdvanceMs(1);
  return fake::NowTicks() * (fake::kTscPerSecond / kTimerTicksPerSecond);
}
