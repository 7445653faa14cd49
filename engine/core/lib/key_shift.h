#pragma once

#include <cstdint>

// Whether the modifiers that are held fit a pattern. Where the pattern names both the left and the
// right key of a modifier, either will do; everything else must be equal.
bool KeyShiftStateMatches(uint32_t state, uint32_t pattern);
