#include "engine/core/lib/speed_marks.h"

#include <optional>

#include "engine/core/lib/status_code.h"
#include "platform/hardware/hardware.h"
#include "platform/runtime/heap.h"

namespace {

// Each waits for the frame that shows its answer.
std::optional<uint64_t> setup_key_at;
std::optional<uint64_t> key_at;
uint32_t key_action = 0;
size_t reported_pool_peak = 0;

template <typename... Args>
void Trace(std::string_view format, const Args&... args) {
  StatusCodeDebugPrint(DebugLevel::kInfo, format, args...);
}

// Only a new high-water mark, so that the last line says the most that setup ever held.
void TracePoolPeak() {
  const size_t peak = CurrentHeapUse().peak;
  if (peak <= reported_pool_peak) return;
  reported_pool_peak = peak;
  Trace("speed: peak pool %ld bytes\n", static_cast<uint64_t>(peak));
}

}  // namespace

void SpeedMarkDriverEntry() { Trace("speed: driver entry at %ld\n", hw::ReadTsc()); }

void SpeedMarkHandOff() { Trace("speed: hand-off at %ld\n", hw::ReadTsc()); }

void SpeedMarkSetupKey() {
  if (!setup_key_at) setup_key_at = hw::ReadTsc();
}

void SpeedMarkKey(uint32_t action) {
  key_at = hw::ReadTsc();
  key_action = action;
}

void SpeedMarkFrame(bool whole_screen) {
  if (!setup_key_at && !key_at) return;
  const uint64_t now = hw::ReadTsc();
  if (setup_key_at && whole_screen) {
    Trace("speed: setup key to first frame %ld\n", now - *setup_key_at);
    setup_key_at.reset();
  }
  if (key_at) {
    Trace("speed: key 0x%x shown after %ld\n", key_action, now - *key_at);
    key_at.reset();
  }
  TracePoolPeak();
}

void SpeedMarkFloor(uint64_t ticks) { Trace("speed: floor %ld\n", ticks); }
