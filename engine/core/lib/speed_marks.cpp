#include "engine/core/lib/speed_marks.h"

#include <optional>

#include "engine/core/lib/status_code.h"
#include "engine/core/post/post_state.h"
#include "platform/hardware/hardware.h"
#include "platform/runtime/heap.h"

namespace {

template <typename... Args>
void Trace(std::string_view format, const Args&... args) {
  StatusCodeDebugPrint(DebugLevel::kInfo, format, args...);
}

// Only a new high-water mark, so that the last line says the most that setup ever held.
void TracePoolPeak() {
  const size_t peak = CurrentHeapUse().peak;
  if (peak <= EnginePost().speed_marks.reported_pool_peak) return;
  EnginePost().speed_marks.reported_pool_peak = peak;
  Trace("speed: peak pool %ld bytes\n", static_cast<uint64_t>(peak));
}

}  // namespace

void SpeedMarkDriverEntry() { Trace("speed: driver entry at %ld\n", hw::ReadTsc()); }

void SpeedMarkHandOff() { Trace("speed: hand-off at %ld\n", hw::ReadTsc()); }

void SpeedMarkSetupKey() {
  if (!EnginePost().speed_marks.setup_key_at) EnginePost().speed_marks.setup_key_at = hw::ReadTsc();
}

void SpeedMarkKey(uint32_t action) {
  EnginePost().speed_marks.key_at = hw::ReadTsc();
  EnginePost().speed_marks.key_action = action;
}

FrameMark SpeedMarkFrame(bool whole_screen) {
  SpeedMarks& marks = EnginePost().speed_marks;
  if (!marks.setup_key_at && !marks.key_at) return FrameMark::kOther;
  const uint64_t now = hw::ReadTsc();
  FrameMark mark = FrameMark::kOther;
  if (marks.setup_key_at && whole_screen) {
    Trace("speed: setup key to first frame %ld\n", now - *marks.setup_key_at);
    marks.setup_key_at.reset();
    mark = FrameMark::kFirstAfterSetupKey;
  }
  if (marks.key_at) {
    Trace("speed: key 0x%x shown after %ld\n", marks.key_action, now - *marks.key_at);
    marks.key_at.reset();
  }
  TracePoolPeak();
  return mark;
}

void SpeedMarkDrawnAfterFirstFrame(std::u16string_view name, uint64_t after_ms) {
  Trace("speed: drawn after first frame: %s, %ld ms after it\n", name, after_ms);
}

void SpeedMarkFirstFrameWatchEnded(size_t views, uint64_t elapsed_ms, std::string_view reason) {
  Trace("speed: first frame watch ended after %ld ms (%a), %ld views drawn\n", elapsed_ms, reason,
        static_cast<uint64_t>(views));
}

void SpeedMarkFloor(uint64_t ticks) { Trace("speed: floor %ld\n", ticks); }
