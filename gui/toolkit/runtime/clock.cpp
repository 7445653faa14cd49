#include "gui/toolkit/runtime/clock.h"

#include <algorithm>
#include <bit>

#include "platform/hardware/hardware.h"
#include "platform/uefi/services.h"

namespace {

constexpr uint64_t kMsPerSecond = 1000;
constexpr uint64_t kMicrosecondsPerSecond = 1'000'000;
// A stall takes a little longer than it is asked to, by about the same time each time: the
// difference between a short and a long one is the time between their lengths alone.
constexpr size_t kShortStallUs = 100;
constexpr size_t kLongStallUs = 400;

uint64_t TicksOfStall(size_t microseconds) {
  const uint64_t before = hw::ReadTsc();
  LibBootServices->Stall(microseconds);
  return hw::ReadTsc() - before;
}

// Whatever interrupts a measurement lengthens it, so the shortest of each length counts.
uint64_t MeasureFrequency() {
  uint64_t short_stall = UINT64_MAX;
  uint64_t long_stall = UINT64_MAX;
  for (int i = 0; i < 3; ++i) {
    short_stall = std::min(short_stall, TicksOfStall(kShortStallUs));
    long_stall = std::min(long_stall, TicksOfStall(kLongStallUs));
  }
  const uint64_t ticks = long_stall > short_stall ? long_stall - short_stall : long_stall;
  const uint64_t microseconds =
      long_stall > short_stall ? kLongStallUs - kShortStallUs : kLongStallUs;
  return std::max<uint64_t>(ticks * kMicrosecondsPerSecond / microseconds, 1);
}

}  // namespace

uint64_t GuiTscFrequency() {
  static const uint64_t frequency = MeasureFrequency();
  return frequency;
}

int HighBitSet64(uint64_t value) { return static_cast<int>(std::bit_width(value)) - 1; }

uint64_t GuiTicksToMs(uint64_t ticks) {
  constexpr int kRemainderTopBit = 33;  // Few enough bits to be multiplied without overflow.
  const uint64_t frequency = GuiTscFrequency();
  const uint64_t remainder = ticks % frequency;
  const int shift = std::max(0, HighBitSet64(remainder) - kRemainderTopBit);
  return ticks / frequency * kMsPerSecond +
         (remainder >> shift) * kMsPerSecond / (frequency >> shift);
}

uint64_t GuiNowMs() {
  GuiTscFrequency();  // The first call takes time, which must not lie after the reading.
  return GuiTicksToMs(hw::ReadTsc());
}
