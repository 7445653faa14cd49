// ZO Mode: the one-screen dashboard. It is made when setup builds its screens and ends with setup;
// these calls reach it from setup's start, the hot keys, the save, Advanced Mode and the XiFan
// page.
#pragma once

#include "gui/setup/tree/item_tree.h"

// Makes the dashboard and builds its screen, and ends it with setup, freeing its screens. What the
// board is reads in the language shown until ZoModeTranslate has given it every other language.
void ZoModeBuild();
void ZoModeTranslate();
void ZoModeEnd();

// The dashboard's screen; null while there is none.
GuiItemNode* ZoModeRoot();

void ZoModeShow();
void ZoModeLeave();

// The variable cache has been built anew while the dashboard was in front: it is shown again if
// what it shows of the cache has changed, and is left as it is otherwise.
void ZoModeCacheReloaded();

// Give the graph of the CPU fan its current curve: for when it gets its control, and at once.
void ZoModeFanGraphPrepare();
void ZoModeFanGraphUpdate();

// Puts a boot order that was arranged in a list (`GuiPendingBootOrder`) into the variable cache.
void ZoModeBootOrderCommit();

// Before setup saves while the dashboard is in front: the preset goes to the board and the boot
// order to the variable cache.
void ZoModeApplyChoices();

// After the defaults were loaded under the dashboard: drops the pending boot order, and reads the
// memory profile, the tuning preset and the boot list again.
void ZoModeDefaultsLoaded();
