// The fans on ZO Mode: a row for each with its turning picture and its speed, and the graph of
// the CPU fan's curve.
#pragma once

#include <cstdint>

namespace zo {

// The fan graph draws within these margins of its picture, so that its axes stay clear.
constexpr int32_t kFanGraphWidth = 270;
constexpr int32_t kFanGraphHeight = 169;
constexpr int32_t kFanGraphMarginX = 17;
constexpr int32_t kFanGraphMarginY = 13;

}  // namespace zo
