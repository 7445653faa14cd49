// Loads the forms and opens the setup screens on them.

#include "engine/core/engine_state.h"
#include "engine/core/hii/language.h"
#include "engine/core/hooks/hook_table.h"
#include "engine/core/variables/damaged_variables.h"
#include "engine/core/variables/var_cache.h"
#include "engine/core/variables/var_defaults.h"
#include "engine/forms/browser/form_browser.h"
#include "engine/forms/loader/loader.h"
#include "engine/forms/questions/callbacks.h"
#include "engine/front_end.h"
#include "gui/setup/board/settings_text.h"
#include "gui/setup/board/system_info.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/screens/advanced/advanced_mode.h"
#include "gui/setup/screens/my_favorite.h"
#include "gui/setup/screens/zo_mode.h"
#include "gui/setup/setup_main.h"
#include "gui/setup/setup_service.h"
#include "gui/setup/setup_session.h"
#include "gui/toolkit/views/window_manager.h"
#include "platform/uefi/variables.h"
#include "platform/vendor/board_variables.h"
#include "platform/vendor/setup_variable.h"

namespace {

bool BoardHidesBrandPicture() {
  using Items = SiBoardItemControlVariable;
  const std::optional<Items> items = ReadVariableAs<Items>(Items::kName, Items::kGuid);
  return items && items->hide_brand_picture;
}

EFI_STATUS LoadEngineData() {
  EnginePost().EnterSetupFlag = false;
  GuiSetupEnterNotify();
  RETURN_IF_ERROR(HiiLoadAllFormSets());
  CallbackControlsNotifyAll(EngineAction::kFormOpen);

  EFI_STATUS status = VarLoadBootDefaults();
  if (!EFI_ERROR(status)) status = VarCacheLoad(&EngineVarCache().VarCacheStdDefaults);
  if (!EFI_ERROR(status)) CallbackControlsNotifyAll(EngineAction::kRetrieve);
  VarCacheFreeList();
  RETURN_IF_ERROR(status);

  if (GuiSession().GuiSavedLanguageCode.empty())
    GuiSession().GuiSavedLanguageCode = EnginePlatformLang();
  HookRun(HOOK_SETUP_INIT);
  HookRun(HOOK_SETUP_INIT_DONE);
  if (VarIndex reset_pending = 0; VarFindStoreIdF017(&reset_pending)) {
    VarCacheSet<uint16_t>(reset_pending, 0, 0);
  }
  GuiSession().VarCacheAtGuiStart = EngineVarCache().VarCacheCurrent;
  return EFI_SUCCESS;
}

bool StartsInZoMode() {
  // Another driver that asks for its own form is not shown the dashboard in its place.
  const SetupVariable* setup = GuiCachedVariable<SetupVariable>();
  return setup && setup->start_in_zo_mode && !EngineForms().ActiveSendForm;
}

// The dashboard is on the screen before Advanced Mode and the favourites are built behind it.
void BuildSetupScreens(bool show_zo_mode) {
  BoardSetupExtInit();
  ZoModeBuild();
  if (show_zo_mode) {
    ZoModeShow();
    CWindowManager::Instance().PresentNow();
  }
  GuiAdvanced().AdvancedModeBuild();
  if (ReadVariableExact<uint8_t>(kCheckFavDelAllName, kMyFavGuid).value_or(0) == 0)
    MyFavAddDefaults();
  MyFavLoad();
}

}  // namespace

void GuiSetupStart() {
  GuiSession().GuiBoardItemSwitch = BoardHidesBrandPicture();
  GuiItemTreeShow(GuiScreens().GuiBootMenuBackground);
  bool zo_mode_shown = false;
  if (!GuiSession().EngineDataLoadedFlag) {
    const EFI_STATUS status = LoadEngineData();
    // A password prompt, or a driver that was woken, may have drawn on the display.
    CWindowManager::Instance().InvalidateScreen();
    if (EFI_ERROR(status)) return;
    zo_mode_shown = StartsInZoMode();
    BuildSetupScreens(zo_mode_shown);
    GuiSession().EngineDataLoadedFlag = true;
  }

  if (StartsInZoMode()) {
    // Advanced Mode builds its first page when it is first shown, not before the dashboard.
    GuiAdvanced().ZoModeReturnItem = GuiAdvanced().AdvancedModeFirstTab();
    if (!zo_mode_shown) ZoModeShow();
    return;
  }
  GuiAdvanced().AdvancedModeOpen();
  GuiAdvanced().ZoModeReturnItem = GuiScreens().GuiMainScreenItem;
}
