// What keeps a reading from standing still.
#pragma once

#include <cstdint>

namespace board {

// A deviation that takes a small random step whenever it is read. Every run takes the same steps.
class Drift {
 public:
  constexpr Drift(int32_t step, int32_t limit) : step_(step), limit_(limit) {}

  // Within the limit either way; always 0 with `settings.steady_sensors`.
  int32_t Next();

 private:
  int32_t step_;
  int32_t limit_;
  int32_t deviation_ = 0;
};

}  // namespace board
