// The tool tips and popups that belong to the buttons of the top and bottom bars.
#pragma once

#include "gui/setup/tree/item_tree.h"

// What the tips remember while setup runs, so that a button's tip never lies over the popup that
// the button opened: it stays away while that popup is open, and after it has closed until the
// pointer has left the button.
struct ToolTipHold {
  const GuiItem* button = nullptr;  // Whose tip is held back, or null.
  const GuiItemNode* popup = nullptr;
  bool pointer_left = false;  // Since the popup opened.
};

// For a button that hears the pointer: shows the tip at the pointer when that enters and puts it
// away when it leaves.
void GuiHoverToolTip(const GuiItem& button, bool entered, StringId text);

// The same with a wide tip below the button and to its left.
void GuiHoverToolTipBeside(const GuiItem& button, bool entered, StringId text);
void GuiHideToolTip();

// Moves a popup that has been shown from a button to just below it, and holds the button's tip
// back. Either may be null.
void GuiPlacePopupBelow(GuiItemNode* popup, const GuiItemNode* button);
