// Keeps the rows on the screen in step with the variable cache and with the hardware.
#pragma once

#include "gui/setup/tree/item_tree.h"

// `CInputManager::GetRowRefresh` holds when this waits.

// Reads the rows of the page on show again, and shows what changed.
void GuiRefreshCurrentItems();

// These only leave pending work behind. All take null.
void GuiItemTreeInvalidateOneOfs(GuiItemNode* node);
void GuiItemMarkQuestionRow(GuiItemNode* node);
void GuiItemGroupRefresh(GuiItemNode* row, bool read_prompts);
// Every question row below `node` that is not on a dormant page.
void GuiPageRefreshItems(GuiItemNode* node);
// Counts the refresh periods down by one tick. Returns whether anything was read again.
bool GuiItemTreeTickRefresh(GuiItemNode* node);

// The body of the page on show below `node`, or null.
GuiItemNode* GuiPageFindBodyNode(GuiItemNode* node);
