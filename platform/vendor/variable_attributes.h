// The three attribute sets that the board's variables use.
#pragma once

#include <cstdint>

// Gone at the next reset, and hidden from the operating system.
constexpr uint32_t kVolatileVariable = 2;
// Kept over a reset, but hidden from the operating system.
constexpr uint32_t kPrivateVariable = 3;
// Kept over a reset, and readable at run time.
constexpr uint32_t kStoredVariable = 7;
