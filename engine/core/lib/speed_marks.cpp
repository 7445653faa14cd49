#include "engine/core/lib/speed_marks.h"

#include <optional>

#include "engine/core/lib/status_code.h"
#include "platform/hardware/hardware.h"

namespace {

// Each waits for the frame that shows its answer.
std::optional<uint64_t> setup_key_at;
std::optional<uint64_t> key_at;
uint32_t key_action = 0;

template <typename... Args>
void Trace(std::string_view format, const Args&... args) {
  StatusCodeDebugPrint(DebugLevel::kInfo, format, args...);
}

}  // namespace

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
}

void SpeedMarkFloor(uint64_t ticks) { Trace("speed: floor %ld\n", ticks); }
