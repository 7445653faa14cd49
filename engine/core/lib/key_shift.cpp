#include "engine/core/lib/key_shift.h"

namespace {

constexpr uint32_t kShiftStateValid = 0x80000000;

// The right and left key of Shift, Control, Alt and Logo.
constexpr uint32_t kModifierPairs[] = {0x03, 0x0C, 0x30, 0xC0};

}  // namespace

bool KeyShiftStateMatches(uint32_t state, uint32_t pattern) {
  for (const uint32_t pair : kModifierPairs) {
    if ((pattern & pair) == pair && (state & pair) != 0) state |= pair;
  }
  return (state & ~kShiftStateValid) == (pattern & ~kShiftStateValid);
}
