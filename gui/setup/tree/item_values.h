// What an item shows: its value, the values that it may take, and whether it is usable.
#pragma once

#include "gui/setup/tree/item_tree.h"

// No value for an item that has none just now, such as a suppressed one-of question.
ItemValue GuiItemGetValue(GuiItem& item);
ItemOptionRecord GuiItemBuildOptionData(GuiItemNode& node);
// A static item keeps the state that its screen gave it.
ItemState GuiItemEvalCondition(const GuiItem& item);

// Stores the user's edit in what a static item is bound to, within the limits of its kind.
void GuiItemStoreValue(GuiItem& item, const ItemValue& value);
