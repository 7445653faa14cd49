// How a popup's root and buttons report to the popup that builds them.
#pragma once

#include <functional>

#include "gui/setup/tree/item_tree.h"

// Esc on the popup calls `cancelled`, after an edit of the screen behind is committed; no other
// key that the popup left unused goes further.
void GuiConnectPopupRoot(GuiItemNode* root, std::function<void()> cancelled);
// A button of the popup; a null node is left alone.
void GuiConnectButton(GuiItemNode* button, std::function<void()> pressed);
