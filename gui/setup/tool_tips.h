// The tool tips and popups that belong to the buttons of the top and bottom bars.
#pragma once

#include "gui/setup/tree/item_tree.h"

// For a button that hears the pointer: shows the tip at the pointer when that enters and puts it
// away when it leaves.
void GuiHoverToolTip(bool entered, StringId text);

// A wide tip below the button and to its left.
void GuiShowToolTipBeside(const GuiItem& button, StringId text);
void GuiHideToolTip();

// Moves a popup that has been shown to just below a button. Either may be null.
void GuiPlacePopupBelow(GuiItemNode* popup, const GuiItemNode* button);
