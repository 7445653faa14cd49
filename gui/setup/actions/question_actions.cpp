// Edits of the engine's questions: the new value goes into the variable cache, the driver that owns
// the form has its say, and the page shows what came of it.

#include "engine/core/boot/order_save.h"
#include "engine/core/hii/language.h"
#include "engine/core/variables/var_cache.h"
#include "engine/forms/questions/callbacks.h"
#include "engine/forms/questions/values.h"
#include "engine/forms/storage/save.h"
#include "engine/front_end.h"
#include "gui/setup/actions/action_handler.h"
#include "gui/setup/dialogs/message_box.h"
#include "gui/setup/dialogs/password_popup.h"
#include "gui/setup/dialogs/selection_box.h"
#include "gui/setup/pages/engine_pages.h"
#include "gui/setup/pages/page_refresh.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/screens/advanced/advanced_pages.h"
#include "gui/setup/setup_session.h"
#include "gui/setup/tree/item_controls.h"
#include "gui/toolkit/input/input_manager.h"
#include "gui/toolkit/views/window_manager.h"
#include "platform/base/scope_exit.h"
#include "strings/common.h"
#include "strings/setup_dialogs.h"

namespace {

// Whether the driver, if it was asked, let the change stand.
bool AskDriver(GuiItem& item, const CallbackValues& values = {}) {
  const ControlRecord& control = *item.control;
  if (!control.Has(kControlCallback)) return true;
  GuiDialogSetItem(item);
  const EFI_STATUS status =
      ControlInvokeCallback(control, control.question_id, EngineAction::kChanging, values);
  // Other drivers write their messages straight onto the display.
  const PageRecord* page = PageFind(control.page_id);
  if (page && PageFormSetGuid(*page) != kMainFormSetGuid) {
    CWindowManager::Instance().InvalidateScreen();
  }
  return !EFI_ERROR(status) || status == EFI_UNSUPPORTED;
}

void Edit(GuiItem& item, ByteView value) {
  const ControlRecord& control = *item.control;
  CallbackValues values = {.CallbackOldValue = CallbackSaveOldValue(control)};
  const bool accepted = !EFI_ERROR(ControlSetValue(control, value)) && AskDriver(item, values);
  if (accepted && control.Has(kControlResetRequired)) EngineVarCache().ResetRequiredFlag = true;
  // The control shows what the cache holds now, which need not be what was entered.
  item.node->Request(Pending::kValue);
}

void FollowLink(GuiItem& item) {
  // Following it may rebuild the list that a copy belongs to.
  const ControlRecord link = *item.control;
  const bool handled = GuiLinkActivate(link, item);
  if (link.target_page_id == kNoPage) return;
  if (link.Has(kControlCallback)) {
    AdvancedModeShowPage(AskDriver(item) ? link.target_page_id : link.page_id);
  } else if (!handled) {
    AdvancedModeShowPage(link.target_page_id);
  }
}

void SetDateOrTime(GuiItem& item, const EFI_TIME& time) {
  const ControlRecord& control = *item.control;
  CallbackValues values = {.CallbackOldValue = CallbackSaveOldValue(control)};
  DateTimeControlSetValue(control, time);
  if (DateTimeControlGetStorage(control) == DateTimeStorage::kVariable) AskDriver(item, values);
  item.node->Request(Pending::kValue);
}

void AdoptCachedLanguage() {
  const Bytes cached = VarCacheGetCopy(EngineVarLanguage);
  const std::string code(cached.begin(), std::find(cached.begin(), cached.end(), 0));
  if (code.empty() || code == EnginePlatformLang()) return;
  EnginePlatformLang() = code;
  CInputManager::Instance().RequestPageRefresh();
}

// The first line of a list that deletes options deletes nothing.
bool DeleteChosenOption(const ControlRecord& control, uint16_t index, uint64_t number) {
  const bool boot = control.variable == EngineVarDeleteBootOption;
  if (index == 0 || (!boot && control.variable != EngineVarDeleteDriverOption)) return false;
  (boot ? BootDeleteOption : DriverDeleteOption)(static_cast<uint16_t>(number));
  return true;
}

void ChooseOption(GuiItem& item, uint16_t index) {
  if (index >= item.options.size()) return;
  const ControlRecord& control = *item.control;
  const uint64_t value = item.options[index];
  Edit(item, AsBytes(value));
  if (control.variable == EngineVarLanguage) {
    VarCacheSetValueQuiet(EngineVarLanguage, 0, sizeof index, &index);
    AdoptCachedLanguage();
  }
  if (DeleteChosenOption(control, index, value)) GuiPageShow();

  if (CInputManager::Instance().IsPageRefreshRequested()) {
    GuiInvalidateAllScreens();
    GuiItemTreeApplyPending(GuiScreens().GuiMainScreen);
  } else {
    GuiItemTreeRefresh(GuiAdvanced().AdvancedCurrentPage);
  }
}

void OpenPasswordPopup(ControlRecord& question) {
  PasswordPopupBuild();
  PasswordPopupBind(question);
  GuiItemTreeShow(GuiSession().PasswordPopupRoot);
}

void RunAction(GuiItem& item) {
  RefRouteConfigString(*item.control);
  AskDriver(item);
  GuiRefreshCurrentItems();
}

void EnterValue(GuiItem& item, const ItemValue& value) {
  Edit(item, value.GetBytes());
  if (item.control->Has(kControlCallback)) GuiItemMarkQuestionRow(item.node);
  const ScopedValue after_edit(CInputManager::Instance().GetRowRefresh().GuiEditRefreshActive,
                               true);
  GuiRefreshCurrentItems();
}

void SaveCurrentPage() {
  if (EFI_ERROR(PageTreeSaveValues(GuiAdvanced().AdvancedCurrentPageId)) &&
      GuiScreens().GuiMainScreen) {
    GuiMessageBoxIds(Str::kError, Str::kSaveFailedMessage);
  }
}

}  // namespace

void GuiQuestionActivate(GuiItem& item, const ItemValue* argument) {
  if (!item.control || item.state != ItemState::kNormal) return;
  switch (item.control->type) {
    case ControlType::kLink:
    case ControlType::kCompiledLink:
      return FollowLink(item);
    case ControlType::kPassword:
      return OpenPasswordPopup(*item.control);
    case ControlType::kAction:
      return RunAction(item);
    case ControlType::kDate:
    case ControlType::kTime:
      if (argument) SetDateOrTime(item, argument->AsTime());
      return GuiRefreshCurrentItems();
    case ControlType::kOneOf:
      if (argument) ChooseOption(item, argument->AsOptionIndex());
      return;
    case ControlType::kCheckBox:
    case ControlType::kSwitch:
      if (argument) Edit(item, argument->GetBytes());
      return GuiItemTreeRefresh(GuiAdvanced().AdvancedCurrentPage);
    default:
      if (argument) EnterValue(item, *argument);
      return;
  }
}

CallbackResult GuiBrowserActionRequest(EFI_BROWSER_ACTION_REQUEST request) {
  switch (request) {
    case EFI_BROWSER_ACTION_REQUEST_RESET:
      MenuResetWithoutSaving();
      break;
    case EFI_BROWSER_ACTION_REQUEST_SUBMIT:
      MenuSaveAndExit();
      break;
    case EFI_BROWSER_ACTION_REQUEST_EXIT:
      MenuExitWithoutSaving();
      break;
    case EFI_BROWSER_ACTION_REQUEST_FORM_SUBMIT_EXIT:
    case EFI_BROWSER_ACTION_REQUEST_FORM_APPLY:
      SaveCurrentPage();
      break;
    case EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD_EXIT:
    case EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD:
      PageTreeReloadValues(GuiAdvanced().AdvancedCurrentPageId);
      return {.CallbackValueDiscarded = true};
    default:
      break;
  }
  return {};
}
