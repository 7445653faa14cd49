#include "gui/toolkit/runtime/clock.h"

#include <algorithm>
#include <bit>

#include "platform/hardware/hardware.h"
#include "platform/uefi/services.h"

namespace {

constexpr uint64_t kMsPerSecond = 1000;
constexpr size_t kMicrosecondsPerMs = 1000;

uint64_t MeasureTicksPerMs() {
  const uint64_t before = hw::ReadTsc();
  LibBootServices->Stall(kMicrosecondsPerMs);
  return hw::ReadTsc() - before;
}

// Whatever interrupts a measurement lengthens it, and would slow the clock for good.
uint64_t MeasureFrequency() {
  const uint64_t shortest =
      std::min({MeasureTicksPerMs(), MeasureTicksPerMs(), MeasureTicksPerMs()});
  return std::max<uint64_t>(shortest, 1) * kMsPerSecond;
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
