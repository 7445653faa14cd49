// Which generation of the board's processors sits in the socket.
#pragma once

#include <cstdint>

// The processor's generation, 1 to 5, or kUnknownGeneration for one that the board does not know.
uint8_t CpuGetGenerationCode();
