// Who takes part in each hook, and in which order.
#include "engine/core/hooks/hook_table.h"

#include <array>

#include "engine/core/boot/board_port_names.h"
#include "engine/core/boot/boot_now_menu.h"
#include "engine/core/hooks/hook_handler.h"
#include "engine/core/logo/graphics.h"
#include "engine/core/logo/sign_on.h"
#include "engine/core/modules/module_hooks.h"
#include "engine/core/post/hook_defaults.h"
#include "engine/core/post/post_key_services.h"
#include "engine/core/post/post_keys.h"
#include "engine/core/post/post_passwords.h"
#include "engine/core/variables/setup_actions.h"
#include "engine/forms/passwords/drive_passwords.h"
#include "engine/forms/passwords/password_encoding.h"
#include "engine/forms/passwords/setup_passwords.h"
#include "engine/forms/text_mode/controls/gui_adaptation.h"
#include "engine/front_end.h"

namespace {

template <auto... kRoutines>
constexpr std::array<HookHandler, sizeof...(kRoutines)> kRun = {AsHookHandler<kRoutines>...};

void HookLoadDefaultsDefault(const VarCacheList& defaults, bool confirm) {
  SetupLoadDefaults(defaults, confirm);
}

constexpr Hook kHooks[] = {
    {HOOK_POST_LOGO, kRun<SignOnShowLogo, ConInReadySignal, SignOnShowUhdLogo, PendingResetPerform,
                          SignOnShowUhdImage>},
    {HOOK_POST_PASSWORD_CHECK, kRun<PostCheckUserPsw, HddSecPasswordCheckHook>},
    {HOOK_ENTER_SETUP, kRun<SetupCheckPassword, BootNamesByBoardPort, OsLoaderSetupNotify>},
    {HOOK_BOOT_START, {}},
    {HOOK_ENGINE_ENTRY, kRun<EngineEntryDefaults, PostKeyServicesInstall>},
    {HOOK_POST_FLOW_BEGIN, {}},
    {HOOK_CHECK_POST_KEY, kRun<PostCheckHotKeys, PostKeyModuleNotify>},
    {HOOK_BEFORE_LEGACY_BOOT, kRun<GopSelectModeFromEdid, LegacyRegionClearCopy>},
    {HOOK_AFTER_LEGACY_BOOT, kRun<LegacyBootRetryGroup>},
    {HOOK_BEFORE_EFI_BOOT,
     kRun<GopSelectModeFromEdid, LegacyRegionCopyTables, BootPrepareNotify, OsLoaderRedirect>},
    {HOOK_AFTER_EFI_BOOT, kRun<BootReturnNotify>},
    {HOOK_BOOT_OPTIONS_SAVED, kRun<UpdateCountVarIncrement>},
    {HOOK_DEFAULTS_LOADED, kRun<SecureBootEvaluateKeyVars, TpmSetupRefresh>},
    {HOOK_POST_WAIT_TICK, {}},
    {HOOK_PASSWORD_ENCODE, kRun<PasswordEncodeDefault>},
    {HOOK_GET_COLOUR_SCHEME, kRun<StyleGetColorScheme>},
    {HOOK_INVALID_INPUT, {}},
    {HOOK_SNAPSHOT_RESTORED, {}},
    {HOOK_DEFAULTS_BUILT, {}},
    {HOOK_CHANGES_DISCARDED, kRun<SecureBootEvaluateKeyVars>},
    {HOOK_VALUE_CHANGED, {}},
    {HOOK_SHOW_BOOT_MENU, kRun<BbsPopupShowMenu>},
    {HOOK_BOOT_MENU_SELECTED, kRun<BbsPopupMarkCalled>},
    {HOOK_LOAD_OPTIMAL_DEFAULTS, kRun<HookLoadDefaultsDefault>},
    {HOOK_BEFORE_SETUP_RESET, kRun<ExtCmosFlagClear, AtaDisableSettingsPreservation>},
    {HOOK_BOOT_MENU_LAUNCH, {}},
    {HOOK_POST_SCREEN_DONE, {}},
    {HOOK_SETUP_INIT, kRun<SetupFilterControlsAtEntry, DateTimeAdaptForGui>},
    {HOOK_POST_CONSOLE_READY, kRun<ConInReadySignal>},
    {HOOK_QUIET_BOOT_EXIT, {}},
    {HOOK_SETUP_INIT_DONE, kRun<CsmSetupHookInit, SetupServiceInstall>},
};

// The ids that are not listed are retired ones; their numbers are not given to other hooks.
constexpr bool ListsHooksInAscendingOrder() {
  for (size_t i = 1; i < std::size(kHooks); ++i) {
    if (kHooks[i - 1].id >= kHooks[i].id) return false;
  }
  return kHooks[0].id == HOOK_POST_LOGO;
}
static_assert(ListsHooksInAscendingOrder());

}  // namespace

constinit const std::span<const Hook> HookTable = kHooks;
