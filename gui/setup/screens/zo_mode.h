// ZO Mode: the one-screen dashboard.
#pragma once

#include <cstdint>

#include "gui/setup/tree/item_tree.h"

// Its root is an `ItemKind::kTicker`, whose handler is `ZoModeSensorTick`.
inline GuiItemNode* ZoRoot = nullptr;

// The tuning preset that the dashboard shows.
inline uint8_t ZoTuningPresetIndex = 0;

void ZoModeBuild();
void ZoModeShow();
void ZoModeLeave();

// Give the graph of the CPU fan its current curve: for when it gets its control, and at once.
void ZoModeFanGraphPrepare();
void ZoModeFanGraphUpdate();

// Turns the fans' pictures while they run, or stops them.
void ZoModeFanIconsUpdate(bool animate);

// Puts the boot order that was arranged on the dashboard into the variable cache.
void ZoModeBootOrderCommit();

// After the defaults were loaded under the dashboard: drops the pending boot order, and reads the
// memory profile, the tuning preset and the boot list again.
void ZoModeDefaultsLoaded();
