// Loads the forms and opens the setup screens on them.

#include "engine/core/engine_state.h"
#include "engine/core/hii/language.h"
#include "engine/core/hooks/hook_table.h"
#include "engine/core/screen/screen_style.h"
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
#include "gui/setup/screens/front_page.h"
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

// The forms, their drivers' answers and the variable cache with its defaults.
EFI_STATUS LoadEngineData() {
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

// The dashboard shows no form: what it shows of the variables is in the cache that the power-on
// flow has read. So it is on the screen before the forms are loaded and their drivers asked.
bool ShowZoModeFirst() {
  if (EngineVarCache().VarCacheCurrent.empty() || !StartsInZoMode()) return false;
  BoardSetupExtInit();
  ZoModeBuild();
  ZoModeShow();
  CWindowManager::Instance().PresentNow();
  ZoModeTranslate();
  return true;
}

// Advanced Mode and the favourites are built behind the screen in front.
void BuildSetupScreens(bool zo_mode_built) {
  if (!zo_mode_built) {
    BoardSetupExtInit();
    ZoModeBuild();
    ZoModeTranslate();
  }
  GuiAdvanced().AdvancedModeBuild();
  if (ReadVariableExact<uint8_t>(kCheckFavDelAllName, kMyFavGuid).value_or(0) == 0)
    MyFavAddDefaults();
  MyFavLoad();
}

enum class FirstStart { kFailed, kBuilt, kZoModeShown };

// The first start in a boot fails when the forms or the variable cache cannot be loaded.
FirstStart StartFirstTime() {
  EnginePost().EnterSetupFlag = false;
  GuiSetupEnterNotify();
  // A password prompt may have drawn on the display.
  CWindowManager::Instance().InvalidateScreen();
  const bool zo_mode_shown = ShowZoModeFirst();
  // The screen stays black while the forms load, unless the dashboard is on it already.
  if (!zo_mode_shown) GuiItemTreeShow(GuiScreens().GuiBootMenuBackground);
  GuiBuildStaticScreens();
  // Advanced Mode shows the version line.
  PatchTitleAndVersionStrings();
  // The BBS menu's entries rebuild the variable cache; the dashboard is shown from the one that
  // the power-on flow read, and setup builds its own next.
  BbsMenuPageAddEntries();

  const EFI_STATUS status = LoadEngineData();
  // A driver that was woken may have drawn on the display.
  CWindowManager::Instance().InvalidateScreen();
  if (EFI_ERROR(status)) {
    if (zo_mode_shown) {
      ZoModeEnd();
      GuiItemTreeShow(GuiScreens().GuiBootMenuBackground);
    }
    return FirstStart::kFailed;
  }
  if (zo_mode_shown) ZoModeCacheReloaded();
  BuildSetupScreens(zo_mode_shown);
  GuiSession().EngineDataLoadedFlag = true;
  return zo_mode_shown ? FirstStart::kZoModeShown : FirstStart::kBuilt;
}

}  // namespace

void GuiSetupStart() {
  GuiSession().GuiBoardItemSwitch = BoardHidesBrandPicture();
  if (GuiSession().EngineDataLoadedFlag) {
    GuiBuildStaticScreens();
    PatchTitleAndVersionStrings();
    GuiItemTreeShow(GuiScreens().GuiBootMenuBackground);
  }
  const FirstStart start =
      GuiSession().EngineDataLoadedFlag ? FirstStart::kBuilt : StartFirstTime();
  if (start == FirstStart::kFailed) return;

  if (StartsInZoMode()) {
    // Advanced Mode builds its first page when it is first shown, not before the dashboard.
    GuiAdvanced().ZoModeReturnItem = GuiAdvanced().AdvancedModeFirstTab();
    if (start != FirstStart::kZoModeShown) ZoModeShow();
    return;
  }
  GuiAdvanced().AdvancedModeOpen();
  GuiAdvanced().ZoModeReturnItem = GuiScreens().GuiMainScreenItem;
}
