// What the front end does when a control reports an event.
#pragma once

#include "engine/forms/records.h"
#include "gui/setup/tree/item_tree.h"

// The callback of every bound control; the key is the address of the node's item. It hears only
// what the typed callbacks of `GuiItemBindActions` leave to it.
void GuiItemActionHandler(ItemKey key, ItemEvent event, ItemValue* argument);

// Binds the typed callbacks through which the control of a node that has an action reaches the
// front end: its activation and new value, Esc, and what the node's kind adds (a question row's
// group focus, a number field's typing, a container's ticks and unused keys).
void GuiItemBindActions(GuiItemNode& node, CSetupItem& control);

// Caches the new value of a question, or follows its link, and runs its form callback.
void GuiQuestionActivate(GuiItem& item, const ItemValue* argument);

// Does what a special link stands for. Returns whether that was all: if not, its page opens.
bool GuiLinkActivate(const ControlRecord& link, GuiItem& item);

// What is being typed into a page's edit box counts before a key acts on the whole of setup.
void GuiCommitTyping();

// Undoes what leaving setup without saving would leave behind on the screens.
void GuiLeaveCleanup();
