// The menu actions and the hot keys that save, discard and load. Most only ask: the confirmation
// box's "Ok" does the work.

#include "engine/core/hii/hii_strings.h"
#include "engine/front_end.h"
#include "gui/setup/board/save_summary.h"
#include "gui/setup/hot_keys.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/screens/advanced/advanced_mode.h"
#include "gui/setup/screens/confirm_box.h"
#include "gui/setup/screens/zo_mode.h"
#include "strings/setup_dialogs.h"

namespace {

constexpr MsgBoxText kExitWithoutSaving = {Str::kExitWithoutSavingTitle,
                                           Str::kExitWithoutSavingQuestion};

bool InAdvancedMode() { return GuiIsCurrentScreen(GuiAdvanced().AdvancedRoot); }
bool InEitherMode() { return InAdvancedMode() || GuiIsCurrentScreen(ZoModeRoot()); }

}  // namespace

void MenuSaveAndExit() {
  GuiConfirm({Str::kSaveAndExitTitle, Str::kSaveAndExitQuestion}, ConfirmAction::kSaveAndExit);
}

void MenuExitWithoutSaving() { GuiConfirm(kExitWithoutSaving, ConfirmAction::kExitWithoutSaving); }

void MenuResetWithoutSaving() {
  GuiConfirm({Str::kResetWithoutSavingTitle, Str::kResetWithoutSavingQuestion},
             ConfirmAction::kResetWithoutSaving);
}

void MenuSaveValues() {
  GuiConfirm({Str::kSaveValuesTitle, Str::kSaveValuesQuestion}, ConfirmAction::kSave);
}

void MenuLoadPreviousValues() {
  GuiConfirm({Str::kLoadPreviousTitle, Str::kLoadPreviousQuestion},
             ConfirmAction::kLoadPreviousValues);
}

void MenuLoadOptimizedDefaults() {
  GuiConfirm({Str::kLoadOptimizedTitle, Str::kLoadOptimizedQuestion},
             ConfirmAction::kLoadOptimizedDefaults);
}

void MenuSaveUserDefaults() {
  GuiConfirm({Str::kSaveUserDefaultsTitle, Str::kSaveValuesQuestion},
             ConfirmAction::kSaveUserDefaults);
}

void MenuRestoreUserDefaults() {
  GuiConfirm({Str::kRestoreUserDefaultsTitle, Str::kRestoreUserDefaultsQuestion},
             ConfirmAction::kRestoreUserDefaults);
}

void MenuSaveSummary() {
  SaveSummaryBuild();
  SaveSummaryShow();
}

void HotKeySave() {
  ZoModeBootOrderCommit();
  if (InEitherMode()) MenuSaveSummary();
}

void HotKeyLoadPrevious() {
  if (InAdvancedMode()) MenuLoadPreviousValues();
}

void HotKeyLoadDefaults() {
  if (InEitherMode()) MenuLoadOptimizedDefaults();
}

void HotKeyGeneralHelp() {
  if (InAdvancedMode()) {
    GuiConfirm({Str::kGeneralHelpTitle, Str::kGeneralHelpKeys}, ConfirmAction::kClose);
  }
}

void HotKeyEscape() {
  if (InAdvancedMode()) {
    GuiConfirm(kExitWithoutSaving, ConfirmAction::kLeaveToFrontPage);
  } else {
    GuiShowCurrentScreen();
  }
}
