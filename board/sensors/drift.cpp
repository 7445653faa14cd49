/*
 * Makes a bounded random walk from one generator that all Drift objects share.
 */
#include "board/sensors/drift.h"

#include <algorithm>

#include "board/settings.h"

namespace board {
namespace {

// A xorshift generator.
uint32_t NextRandom() {
  static uint32_t state = 0x2545F491;
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

}  // namespace

int32_t Drift::Next() {
  if (settings.steady_sensors) return 0;
  // A step of 4 takes the remainder by 9, 0 to 8, down to -4 to 4.
  const int32_t step = static_cast<int32_t>(NextRandom() % (2 * step_ + 1)) - step_;
  deviation_ = std::clamp(deviation_ + step, -limit_, limit_);
  return deviation_;
}

}  // namespace board
