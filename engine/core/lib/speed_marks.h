// Moments that show how quickly setup answers, stamped with the processor's time-stamp counter
// and reported as debug traces. The counter's rate is unknown here, so the traces give raw counts
// and whoever reads them compares them with each other, within one run of the machine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

struct SpeedMarks {
  // Each waits for the frame that shows its answer.
  std::optional<uint64_t> setup_key_at;
  std::optional<uint64_t> key_at;
  uint32_t key_action = 0;
  size_t reported_pool_peak = 0;
};

// The driver has started; the counter has run since the reset.
void SpeedMarkDriverEntry();
// The platform has handed over to the power-on flow; the counter has run since the reset.
void SpeedMarkHandOff();
// The power-on flow has seen the key that enters setup.
void SpeedMarkSetupKey();
// A key has reached the graphical setup.
void SpeedMarkKey(uint32_t action);
enum class FrameMark { kOther, kFirstAfterSetupKey };
// A picture has been copied to the screen. The first whole one after the setup key, and the first
// one after each key, are reported, and with them the pool's high-water mark when it has risen.
FrameMark SpeedMarkFrame(bool whole_screen);
// A view that is not live was drawn, first `after_ms` after the setup key's first frame: that frame
// lacked something. Each is reported once.
void SpeedMarkDrawnAfterFirstFrame(std::u16string_view name, uint64_t after_ms);
// The watch after the first frame has ended, `elapsed_ms` after it began, for `reason`.
void SpeedMarkFirstFrameWatchEnded(size_t views, uint64_t elapsed_ms, std::string_view reason);
// What blending and copying one whole screen cost, the unit in which the others are judged.
void SpeedMarkFloor(uint64_t ticks);
