// The machine's time. It drives the timers, the time-stamp counter and the real-time clock, and it
// passes only when a test advances it or the program waits: Stall, WaitForEvent, a poll that finds
// no key or no signalled event, or a long spin on the time-stamp counter.
#pragma once

#include <cstdint>
#include <functional>

namespace fake {

inline constexpr uint64_t kTscPerSecond = 1'000'000'000;

// Since the machine started.
uint64_t NowTicks();  // In the timers' unit of 100 ns.
uint64_t NowMs();

// Every timer fires at its own moment on the way.
void AdvanceMs(uint64_t milliseconds);
void AdvanceUs(uint64_t microseconds);

// Does something once that much more time has passed, such as pressing a key.
void AfterMs(uint64_t milliseconds, std::function<void()> action);

// What a poll that finds nothing takes; a millisecond to begin with.
void SetPollCostUs(uint64_t microseconds);

}  // namespace fake
