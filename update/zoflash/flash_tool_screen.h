// What the write shows on the tool's screen.
#pragma once

#include <cstdint>

// "Processing..." in place of the help, and the gauge, drawn at once.
void ZoFlashShowProcessing();
// Moves the gauge and draws it.
void ZoFlashShowProgress(uint32_t done, uint32_t total);
