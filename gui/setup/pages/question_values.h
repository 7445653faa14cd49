// The texts, values and limits of the engine's statements, in the form that the controls take.
#pragma once

#include <string>

#include "engine/forms/records.h"
#include "gui/setup/tree/item_tree.h"

// The id and the text of what stands at the left of a statement's row.
StringId GuiControlPromptId(const ControlRecord& control);
std::u16string GuiControlPrompt(const ControlRecord& control);
std::u16string GuiControlHelp(const ControlRecord& control);
// The same for the statement of an item, which may be an entry of a dynamic list.
std::u16string GuiItemPrompt(const GuiItem& item);
std::u16string GuiItemHelp(const GuiItem& item);

// Hidden when it is suppressed, disabled when it is grayed out.
ItemState GuiControlCondition(const ControlRecord& control);
// The same, but also disabled when it is read-only.
ItemState GuiControlState(const ControlRecord& control);

ItemValue GuiQuestionGetValue(GuiItem& item);
ItemOptionRecord GuiQuestionBuildOptionData(GuiItem& item);

// Reads the options that a one-of question offers just now into `item.options`.
void GuiItemLoadOptions(GuiItem& item);
