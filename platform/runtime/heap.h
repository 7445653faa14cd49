// What the image's malloc and operator new hold: nearly all that the image allocates. Buffers that
// cross a protocol come from the pool directly and are not counted, nor is what the chunks of small
// blocks keep for blocks not in use.
#pragma once

#include <cstddef>

struct HeapUse {
  size_t in_use = 0;  // Bytes asked for, each block's own header included.
  size_t peak = 0;    // The most that was ever in use at once.
};

HeapUse CurrentHeapUse();
