// The XiFan Control page, on which the fans' curves are edited.
#pragma once

#include "gui/setup/tree/item_tree.h"

inline GuiItemNode* XiFanRoot = nullptr;

// The handler of the buttons that open the page; it also serves their tool tip.
void XiFanPageOpen(GuiItem& button, const ItemAction& action);
