// The front page, a launcher of five tiles, and the two boot screens that it opens.
#pragma once

#include "gui/setup/tree/item_tree.h"

inline GuiItemNode* FrontPageRoot = nullptr;
inline GuiItemNode* BootOrderRoot = nullptr;
inline GuiItemNode* BbsMenuRoot = nullptr;

void FrontPageBuild();
void BootOrderPageBuild();
void BbsMenuPageBuild();

// Stores the order of the tiles.
void FrontPageSaveLayoutOrder();
