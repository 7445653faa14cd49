// What the front end does when a control reports an event.
#pragma once

#include "engine/forms/records.h"
#include "gui/setup/tree/item_tree.h"

// The callback of every bound control; the key is the address of the node's item.
void GuiItemActionHandler(ItemKey key, ItemEvent event, ItemValue* argument);

// Caches the new value of a question, or follows its link, and runs its form callback.
void GuiQuestionActivate(GuiItem& item, const ItemValue* argument);

// Does what a special link stands for. Returns whether that was all: if not, its page opens.
bool GuiLinkActivate(const ControlRecord& link, GuiItem& item);

// What is being typed into a page's edit box counts before a key acts on the whole of setup.
void GuiCommitTyping();

// Undoes what leaving setup without saving would leave behind on the screens.
void GuiLeaveCleanup();
