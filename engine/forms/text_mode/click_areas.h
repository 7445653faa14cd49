// What a click on a frame of the text-mode page does.
#pragma once

#include <span>

#include "engine/forms/ui/bindings.h"

extern const std::span<const HotClickEntry> HotClickTable;

// Whether a row of the table is meant for a screen of the present size.
bool HotClickIsOnScreen(size_t row);
