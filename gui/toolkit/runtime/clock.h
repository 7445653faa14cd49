// The toolkit's time base: the processor's time-stamp counter.
#pragma once

#include <cstdint>

// Ticks per second, measured on the first call.
uint64_t GuiTscFrequency();

uint64_t GuiTicksToMs(uint64_t ticks);

// The millisecond clock.
uint64_t GuiNowMs();
