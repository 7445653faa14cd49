// The box in which setup asks every question, and what its two buttons do.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/forms/dialogs/message_box.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/tree/item_tree.h"

// What "Ok" does.
enum class ConfirmAction : uint32_t {
  kSaveAndExit = 1,
  kExitWithoutSaving = 2,
  kSave = 3,
  kLoadPreviousValues = 4,
  kLoadOptimizedDefaults = 5,
  kSaveUserDefaults = 6,
  kRestoreUserDefaults = 7,
  kLaunchShell = 8,
  kSaveAndReset = 9,
  kResetWithoutSaving = 10,
  kWriteBootOrder = 15,
  kLeaveToFrontPage = 16,
  kClearPassword = 18,
  kRetryPassword = 19,
  kClose = 20,
  kAnswer = 22,  // The box is modal: either button ends it with its `GuiMessageBoxAnswer`.
  kShowFrontPage = 24,
};

enum class BoxButtons { kOk, kOkCancel, kYesNo };

void GuiMessageBoxBuild(BoxButtons buttons = BoxButtons::kOkCancel);

// Fills the box. `GuiConfirm` also shows it, and returns at once: the buttons do the rest.
void GuiConfirmBoxSetup(const MsgBoxText& texts, ConfirmAction action);
void GuiConfirmBoxSetup(std::u16string_view title, std::u16string_view text, ConfirmAction action,
                        BoxButtons buttons);
void GuiConfirm(const MsgBoxText& texts, ConfirmAction action);

void GuiButtonActionDispatch(GuiItem& button);
void GuiButtonCancelDispatch(GuiItem& button);

// What a save that went through leaves to do.
struct SaveResult {
  bool ResetRequiredFlag = false;  // The saved settings take effect only after a reset.
};

// Writes every setup variable. If that is refused or fails, tells the user, who keeps the edits and
// is back on the main screen, and returns nothing.
[[nodiscard]] std::optional<SaveResult> GuiSaveSettings();
// The same, along with what the dashboard and the front page have not handed in yet.
[[nodiscard]] std::optional<SaveResult> GuiSaveBeforeLeaving();
