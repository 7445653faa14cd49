// The toolkit's time base: the processor's time-stamp counter.
#pragma once

#include <cstdint>

// Ticks per second, measured on the first call.
uint64_t GuiTscFrequency();

// The index of the highest bit that is set; -1 for 0.
int HighBitSet64(uint64_t value);

uint64_t GuiTicksToMs(uint64_t ticks);

// The millisecond clock.
uint64_t GuiNowMs();
