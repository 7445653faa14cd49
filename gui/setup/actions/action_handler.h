// What the front end does when a control of a tree reports an event.
#pragma once

#include "engine/forms/records.h"
#include "gui/setup/tree/item_tree.h"

// Binds the typed callbacks through which the control of a node that has an action reaches the
// front end: its activation and new value, Esc, and what the node's kind adds (a question row's
// group focus, a number field's typing, a hover or focus button, a password's characters, a
// container's ticks and unused keys, the item that a setup page reports as focused).
void GuiItemActionHandler(GuiItemNode& node, CSetupItem& control);

// Caches the new value of a question, or follows its link, and runs its form callback.
void GuiQuestionActivate(GuiItem& item, const ItemValue* argument);

// Does what a special link stands for. Returns whether that was all: if not, its page opens.
bool GuiLinkActivate(const ControlRecord& link, GuiItem& item);

// What is being typed into a page's edit box counts before a key acts on the whole of setup.
void GuiCommitTyping();

// Undoes what leaving setup without saving would leave behind on the screens.
void GuiLeaveCleanup();
