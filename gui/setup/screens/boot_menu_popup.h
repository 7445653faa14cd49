// The dashboard's boot menu: boots one device at once and comes back if that returns.
#pragma once

#include "gui/setup/tree/item_tree.h"

// The dashboard's "Boot Menu(F8)" button, and F8 there. Says so when nothing can be booted.
void BootMenuOpen();
// The popup, once it has been opened.
GuiItemNode* BootMenuPopupRoot();
