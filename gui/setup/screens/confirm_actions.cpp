// What the buttons of the confirmation box do.

#include <algorithm>

#include "engine/core/boot/boot_options.h"
#include "engine/core/boot/launch.h"
#include "engine/core/engine_state.h"
#include "engine/core/hii/language.h"
#include "engine/core/variables/setup_actions.h"
#include "engine/core/variables/var_defaults.h"
#include "engine/forms/passwords/drive_passwords.h"
#include "engine/forms/passwords/drive_questions.h"
#include "engine/forms/questions/callbacks.h"
#include "engine/forms/questions/values.h"
#include "engine/forms/storage/save.h"
#include "engine/front_end.h"
#include "gui/setup/actions/action_handler.h"
#include "gui/setup/board/system_info.h"
#include "gui/setup/dialogs/message_box.h"
#include "gui/setup/dialogs/password_popup.h"
#include "gui/setup/launch.h"
#include "gui/setup/pages/page_refresh.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/screens/confirm_box.h"
#include "gui/setup/screens/front_page.h"
#include "gui/setup/screens/zo_mode.h"
#include "gui/setup/setup_main.h"
#include "gui/setup/setup_session.h"
#include "gui/toolkit/input/input_manager.h"
#include "platform/base/scope_exit.h"
#include "platform/uefi/load_option.h"
#include "strings/common.h"
#include "strings/setup_dialogs.h"

namespace {

ConfirmAction ActionOf(const GuiItem& button) {
  return static_cast<ConfirmAction>(button.data.index);
}

bool InZoMode() { return ZoModeRoot() && GuiScreens().GuiMainScreen == ZoModeRoot(); }

void ReportFailedSave() { GuiMessageBoxIds(Str::kError, Str::kSaveFailedMessage); }

void SaveAndExit(bool reset) {
  const std::optional<SaveResult> saved = GuiSaveBeforeLeaving();
  if (!saved) return;
  GuiQuitSetup({.ResetRequiredFlag = reset || saved->ResetRequiredFlag});
}

void Save() {
  if (!GuiSaveSettings()) return;
  EngineVarCache().KeepResetFlag = true;
  GuiShowCurrentScreen();
}

// A reset that an earlier save made necessary stays due.
void DiscardOnLeaving() {
  if (!std::exchange(EngineVarCache().KeepResetFlag, false))
    EngineVarCache().ResetRequiredFlag = false;
  const ScopedValue keep(EngineVarCache().KeepResetFlag, true);
  SetupDiscardChanges();
  GuiInvalidateMainScreens();
  GuiLeaveCleanup();
}

void LoadPreviousValues() {
  SetupDiscardChanges();
  const std::string& stored_language = EngineVarCache().EngineLanguageCopy;
  if (!stored_language.empty()) EnginePlatformLang() = stored_language;
  GuiInvalidateAllScreens();
  GuiShowMainPage();
}

void LoadOptimizedDefaults() {
  HookLoadOptimalDefaults(EngineVarCache().VarCacheStdDefaults);
  OcmrModeRemember();
  if (InZoMode()) ZoModeDefaultsLoaded();
  GuiInvalidateMainScreens();
  GuiShowMainPage();
}

void SaveUserDefaults() {
  if (EFI_ERROR(VarCacheTakeSnapshot())) return ReportFailedSave();
  GuiSession().GuiSavedLanguageCode = EnginePlatformLang();
  GuiShowCurrentScreen();
}

void RestoreUserDefaults() {
  VarCacheRestoreSnapshot();
  GuiInvalidateMainScreens();
  GuiShowMainPage();
}

// The edited order may hold the marker of a disabled position, which is no option.
void WriteBootOrder() {
  EFI_STATUS status = EFI_SUCCESS;
  if (GuiScreens().GuiPendingBootOrder) {
    std::vector<uint16_t> order = *GuiScreens().GuiPendingBootOrder;
    std::erase_if(order, [](uint16_t number) { return !BootFindOption(number); });
    status = WriteOptionOrder(kBootOrderName, order);
  }
  GuiShowAsMainScreen(GuiFrontPage().FrontPageRoot);
  if (EFI_ERROR(status)) return ReportFailedSave();
  GuiScreens().GuiPendingBootOrder.reset();
}

void ClearPassword() {
  if (const ControlRecord* question = PasswordPopupQuestion()) {
    const CallbackValues values = {.CallbackOldValue = CallbackSaveOldValue(*question),
                                   .CallbackNewValue = CallbackSaveNewValue(*question, {})};
    if (HddPasswordSetFromControl(*question, {}) == EFI_UNSUPPORTED) ControlSetValue(*question, {});
    HddSecRefreshPage();
    if (question->Has(kControlCallback)) {
      ControlInvokeCallback(*question, question->question_id, EngineAction::kChanging, values);
    }
  }
  GuiPageRefreshItems(GuiScreens().GuiMainScreen);
  GuiShowCurrentScreen();
}

void ReopenPasswordPopup() {
  if (ControlRecord* question = PasswordPopupQuestion()) PasswordPopupBind(*question);
  GuiItemTreeShow(GuiSession().PasswordPopupRoot);
}

void Answer(BoxAnswer answer) {
  if (DialogResult* running = GuiRunningDialog()) running->GuiMessageBoxAnswer = answer;
  CInputManager::Instance().EndModalLoop();
}

void LaunchShell() {
  GuiLaunchAndReturn([] {
    const EFI_STATUS status = BootLaunchFvFile(kBuiltInShellFileGuid);
    return EFI_ERROR(status) ? BootLaunchFilePath(kRemovableMediaFile) : status;
  });
}

}  // namespace

std::optional<SaveResult> GuiSaveSettings() {
  const EFI_STATUS status = SaveAllSetupVariables();
  if (!EFI_ERROR(status)) {
    GuiSession().GuiSavedLanguageCode = EnginePlatformLang();
    return SaveResult{.ResetRequiredFlag = EngineVarCache().ResetRequiredFlag};
  }
  // A form that refuses has given its own reason.
  if (status == EFI_ABORTED) {
    GuiShowCurrentScreen();
  } else {
    ReportFailedSave();
  }
  return std::nullopt;
}

std::optional<SaveResult> GuiSaveBeforeLeaving() {
  if (InZoMode()) ZoModeApplyChoices();
  const std::optional<SaveResult> saved = GuiSaveSettings();
  if (saved) GuiFrontPage().FrontPageSaveLayoutOrder();
  return saved;
}

void GuiButtonActionDispatch(GuiItem& button) {
  switch (ActionOf(button)) {
    case ConfirmAction::kSaveAndExit:
      return SaveAndExit(false);
    case ConfirmAction::kSaveAndReset:
      return SaveAndExit(true);
    case ConfirmAction::kSave:
      return Save();
    case ConfirmAction::kExitWithoutSaving:
      DiscardOnLeaving();
      return GuiQuitSetup({.ResetRequiredFlag = EngineVarCache().ResetRequiredFlag});
    case ConfirmAction::kResetWithoutSaving:
      EngineVarCache().KeepResetFlag = false;
      return GuiQuitSetup({.ResetRequiredFlag = true});
    case ConfirmAction::kLeaveToFrontPage:
      DiscardOnLeaving();
      return GuiShowAsMainScreen(GuiFrontPage().FrontPageRoot);
    case ConfirmAction::kLoadPreviousValues:
      return LoadPreviousValues();
    case ConfirmAction::kLoadOptimizedDefaults:
      return LoadOptimizedDefaults();
    case ConfirmAction::kSaveUserDefaults:
      return SaveUserDefaults();
    case ConfirmAction::kRestoreUserDefaults:
      return RestoreUserDefaults();
    case ConfirmAction::kWriteBootOrder:
      return WriteBootOrder();
    case ConfirmAction::kClearPassword:
      return ClearPassword();
    case ConfirmAction::kRetryPassword:
      return ReopenPasswordPopup();
    case ConfirmAction::kClose:
      return GuiShowCurrentScreen();
    case ConfirmAction::kAnswer:
      GuiPageRefreshItems(GuiScreens().GuiMainScreen);
      return Answer(BoxAnswer::kFirstButton);
    case ConfirmAction::kShowFrontPage:
      return GuiShowAsMainScreen(GuiFrontPage().FrontPageRoot);
    case ConfirmAction::kLaunchShell:
      return LaunchShell();
  }
}

void GuiButtonCancelDispatch(GuiItem& button) {
  switch (ActionOf(button)) {
    case ConfirmAction::kWriteBootOrder:
      return GuiItemTreeShow(GuiFrontPage().BootOrderRoot);
    case ConfirmAction::kShowFrontPage:
      return GuiItemTreeShow(GuiFrontPage().BbsMenuRoot);
    case ConfirmAction::kClearPassword:
      return ReopenPasswordPopup();
    case ConfirmAction::kAnswer:
      return Answer(BoxAnswer::kSecondButton);
    case ConfirmAction::kLaunchShell:
      return GuiShowAsMainScreen(GuiFrontPage().FrontPageRoot);
    default:
      return GuiShowCurrentScreen();
  }
}
