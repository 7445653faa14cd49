// The popup in which a password question is answered.
#pragma once

#include "engine/core/post/action_code.h"
#include "gui/setup/tree/item_tree.h"

// The question that the popup was bound to last; null before the first.
ControlRecord* PasswordPopupQuestion();

// Builds the popup, unless it is built.
void PasswordPopupBuild();
// Empties the three fields and makes them value items of the question.
void PasswordPopupBind(ControlRecord& question);
// A printable character, or a backspace, that was typed into one of those fields.
void PasswordPopupTypeChar(GuiItem& field, char16_t character, ActionCode key);
