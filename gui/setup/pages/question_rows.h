// Turns the engine's statements into the rows of a page: a prompt, perhaps readouts, and a value.
#pragma once

#include <span>
#include <string>

#include "engine/forms/records.h"
#include "gui/setup/tree/item_table.h"

// The roles of the nodes in a row, by which `kQuestionRowLayout` styles them.
enum QuestionRole : NodeId {
  kQuestionRowRole = 0x10000,
  kLinkRowRole,
  kTextRowRole,
  kClockRowRole,

  kPromptRole,
  kOrderPromptRole,
  kButtonPromptRole,
  kSubtitleRole,
  kTextPromptRole,
  kSmallSubtitleRole,
  kSmallTextPromptRole,
  kSeparatorRole,
  kLinkArrowRole,

  kTextValueRole,
  kSmallTextValueRole,
  kDropDownRole,
  kOrderDropDownRole,
  kSwitchRole,
  kEditBoxRole,
  kDatePickerRole,
  kTimePickerRole,

  kReadoutRole,
  kChannelReadoutRole,  // And the three after it.
};

extern const std::span<const LayoutPropertyRow> kQuestionRowLayout;

// Whether a row may show the board's readouts beside its question.
enum class Readouts { kOff, kOn };

// Checks, rules and locks are controls too, but are not shown.
bool GuiControlHasRow(const ControlRecord& control);

// Appends the styled row of a statement to a vertical list. Null for a control that has no row.
GuiItemNode* GuiItemAddQuestionRow(GuiItemNode& body, ControlRecord& control,
                                   Readouts readouts = Readouts::kOn);

// Chooses the control that shows a question's value; `Widget::kNone` when there is none for it.
void GuiItemConfigureFromControl(GuiItemNode& node, const ControlRecord& control);

// Narrows a styled prompt to leave room for the readouts of a variant.
void GuiItemSelectKindVariant(GuiItemNode& prompt, uint8_t variant);

// Null when the list has no row for that control.
GuiItemNode* GuiFindQuestionRow(GuiItemNode& body, ControlAddress address);
// Gives the focus to a row and scrolls it into view. False when it cannot take the focus.
bool GuiFocusQuestionRow(GuiItemNode& row);
