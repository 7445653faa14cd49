// The summary of changes that is shown before a save, and the log of the last one.
#pragma once

#include "engine/core/variables/var_cache.h"
#include "gui/setup/tree/item_tree.h"

// The variables as they were when setup started: the old side of every comparison.
inline VarCacheList VarCacheAtGuiStart;

inline GuiItemNode* SaveSummaryRoot = nullptr;
inline GuiItemNode* LastModifiedRoot = nullptr;

inline constexpr NodeId kSaveSummaryOkButton = 40978;

// Each builds its popup anew.
void SaveSummaryBuild();
void LastModifiedBuild();
