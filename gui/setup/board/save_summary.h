// The summary of changes that is shown before a save, and the log of the last one.
#pragma once

#include "gui/setup/tree/item_tree.h"

inline constexpr NodeId kSaveSummaryOkButton = 40978;

// Builds the summary anew from the changes as they stand, in place of the one built before.
void SaveSummaryBuild();
// Shows the summary that was built last, with the focus on "Ok".
void SaveSummaryShow();
// Builds the log's popup anew.
void LastModifiedBuild();

// The summary's "Ok": saves, logs the changes and leaves setup with a reset. After a save that is
// refused or fails, setup stays open and nothing is logged.
void GuiSaveAndExit();
