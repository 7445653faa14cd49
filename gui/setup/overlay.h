// The window of another driver, such as an on-screen keyboard, hosted on setup's own screen. What
// the edit box calls is declared in gui/toolkit/overlay.h.
#pragma once

#include <cstdint>

#include "gui/toolkit/overlay.h"

// Shows the window, or puts it away.
EFI_STATUS OverlayToggle();
// Whether a point of the screen lies in the visible window, which then has the pointer to itself.
bool OverlayHitTest(int32_t x, int32_t y);

// These do nothing while no window is attached.
void OverlayPutAway();  // Whoever opened it.
void OverlayDetach();   // When setup ends.

// A freshly loaded image has located no overlay and made no substitutes.
void OverlayStartFresh();
