#include "engine/core/driver_entry.h"

#include <utility>

#include "engine/core/boot/boot_manager.h"
#include "engine/core/engine_state.h"
#include "engine/core/hii/hii_protocols.h"
#include "engine/core/hii/hii_strings.h"
#include "engine/core/hii/text_metrics.h"
#include "engine/core/hooks/hook_table.h"
#include "engine/core/lib/speed_marks.h"
#include "engine/core/lib/status_code.h"
#include "engine/core/logo/bgrt.h"
#include "engine/core/logo/logo_state.h"
#include "engine/core/modules/module_hooks.h"
#include "engine/core/post/post_key_services.h"
#include "engine/core/post/post_screen.h"
#include "engine/core/post/post_services.h"
#include "engine/core/screen/screen_buffer.h"
#include "engine/core/setup_data/setup_data.h"
#include "engine/core/variables/var_cache.h"
#include "engine/forms/browser/form_browser.h"
#include "engine/forms/dialogs/message_box.h"
#include "engine/forms/forms_engine.h"
#include "engine/forms/loader/loader.h"
#include "engine/forms/passwords/drive_list.h"
#include "engine/forms/questions/callbacks.h"
#include "engine/forms/text_mode/application.h"
#include "engine/front_end.h"
#include "platform/base/scope_exit.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/console.h"
#include "platform/vendor/bgrt_invalidate.h"

namespace {

// Deeper than this, a hand-off further up the stack is still using the application object.
constexpr size_t kMaxReleasingDepth = 2;

DriverState driver;

EFI_STATUS Logged(const char* failure, EFI_STATUS status) {
  if (EFI_ERROR(status)) {
    StatusCodeDebugPrint(DebugLevel::kError, "setup: error: %a (%r)\n", failure, status);
  }
  return status;
}

// Without its strings the engine still boots the machine.
void RegisterStrings(EFI_HANDLE image) {
  void* packages = nullptr;
  auto* database = LocateProtocol<EFI_HII_DATABASE_PROTOCOL>();
  if (!database || EFI_ERROR(LibBootServices->OpenProtocol(
                       image, &EFI_HII_PACKAGE_LIST_PROTOCOL::kGuid, &packages, image, nullptr,
                       EFI_OPEN_PROTOCOL_GET_PROTOCOL))) {
    return;
  }
  Logged("the strings could not be registered",
         database->NewPackageList(database, static_cast<EFI_HII_PACKAGE_LIST_PROTOCOL*>(packages),
                                  nullptr, &EngineHii().EngineHiiHandle));
}

void UnregisterStrings() {
  if (!EngineHii().EngineHiiHandle) return;
  auto* database = LocateProtocol<EFI_HII_DATABASE_PROTOCOL>();
  database->RemovePackageList(database, std::exchange(EngineHii().EngineHiiHandle, nullptr));
}

EFI_STATUS LoadData(EFI_HANDLE image) {
  ScreenBufferAllocate();
  RETURN_IF_ERROR(Logged("no usable setup data", SetupDataLoad(image)));
  SetupDataBindTables();
  CompiledSetupData().screen = {kTitleLineStringId, kVersionLineStringId};
  return Logged("the variables could not be loaded", VarCacheLoad());
}

void UnloadData() {
  SetupDataUnload();
  EngineReleaseData(EFI_SUCCESS);
  ScreenBufferFree();
}

// The browser that the engine's own replaces, to be put back should the start fail after all.
class StockBrowser {
 public:
  StockBrowser() {
    const std::vector<EFI_HANDLE> handles = LocateHandles(EFI_FORM_BROWSER2_PROTOCOL::kGuid);
    if (handles.empty()) return;
    handle_ = handles.front();
    browser_ = HandleProtocol<EFI_FORM_BROWSER2_PROTOCOL>(handle_);
  }

  // Its handle has ceased to exist if the browser was all that it carried.
  void Restore() {
    if (!browser_ || HandleProtocol<EFI_FORM_BROWSER2_PROTOCOL>(handle_)) return;
    if (EFI_ERROR(InstallProtocol(handle_, browser_))) {
      Logged("the platform's form browser is lost", InstallProtocol(browser_));
    }
  }

 private:
  EFI_HANDLE handle_ = nullptr;
  EFI_FORM_BROWSER2_PROTOCOL* browser_ = nullptr;
};

// Only the POST services are essential: the machine boots without the other two.
EFI_STATUS PublishProtocols() {
  RETURN_IF_ERROR(
      Logged("the POST services could not be installed",
             InstallProtocol(driver.EngineProtocolHandle, &driver.PostServicesMethods)));
  FormBrowser2RemoveExisting();
  Logged("the form browser could not be installed",
         InstallProtocol(driver.EngineProtocolHandle, &FormBrowser2Protocol));
  Logged("the boot logo service could not be installed",
         InstallProtocol(driver.EngineProtocolHandle, &driver.bgrt_invalidate));
  return EFI_SUCCESS;
}

void WithdrawProtocols() {
  const EFI_HANDLE handle = std::exchange(driver.EngineProtocolHandle, nullptr);
  UninstallProtocol(handle, &driver.bgrt_invalidate);
  UninstallProtocol(handle, &FormBrowser2Protocol);
  UninstallProtocol(handle, &driver.PostServicesMethods);
}

void ReleaseApplication() {
  if (!EngineForms().CurrentApplication) return;
  if (EnginePost().PostHandOffDepth <= kMaxReleasingDepth) {
    ApplicationDestroy(std::exchange(EngineForms().CurrentApplication, nullptr));
  } else {
    ApplicationSetExitRequest(*EngineForms().CurrentApplication, false);
  }
}

void ResetConsole() {
  auto* console = LibSystemTable->ConOut;
  if (!console) return;
  console->Reset(console, false);
  console->ClearScreen(console);
  console->EnableCursor(console, false);
  ScreenAssumeConsoleBlank();
}

}  // namespace

DriverState& EngineDriver() { return driver; }

void EngineStartFresh() {
  driver = {};
  EngineConfigCalls() = {};
  EngineHii() = {};
  EngineTextScreen() = {};
  EngineLogo() = {};
  EnginePost() = {};
  EngineModuleHooks() = {};
  EngineBootManager() = {};
  EngineVarCache() = {};
  EngineForms() = {};
  EngineDrives() = {};
  MessageBoxesReset();
  GuiStartFresh();
  ZoFlashStartFresh();
}

EFI_STATUS DriverEntry(EFI_HANDLE image, EFI_SYSTEM_TABLE* system_table) {
  if (!LibSystemTable) BindServices(image, system_table);
  // Until an entry has run, everything is as the image was loaded; making it so again would cost
  // the machine's start about 4 ms.
  if (driver.entered) EngineStartFresh();
  driver.entered = true;
  SpeedMarkDriverEntry();

  RegisterStrings(image);
  ScopeExit undo_strings(UnregisterStrings);
  RETURN_IF_ERROR(Logged("the HII protocols are missing", HiiLocateProtocols()));

  ScopeExit undo_data(UnloadData);
  RETURN_IF_ERROR(LoadData(image));

  HookRun(HOOK_ENGINE_ENTRY);
  ScopeExit undo_hook(PostKeyServicesUninstall);

  EnginePost().PostState = POST_STATE_START;
  StockBrowser stock_browser;
  RETURN_IF_ERROR(PublishProtocols());
  ScopeExit undo_protocols([&] {
    WithdrawProtocols();
    stock_browser.Restore();
  });
  RETURN_IF_ERROR(Logged("the consoles cannot be watched", PostRegisterConsoleNotifies()));

  undo_protocols.Dismiss();
  undo_hook.Dismiss();
  undo_data.Dismiss();
  undo_strings.Dismiss();
  return EFI_SUCCESS;
}

EFI_STATUS EngineReleaseData(EFI_STATUS status) {
  ReleaseApplication();
  CallbackControlsNotifyAll(EngineAction::kFormClose);
  VarCacheRelease();
  SetupTablesReset();
  GlyphWidthCacheFree();
  ResetConsole();
  return status;
}

EFI_STATUS BgrtInvalidate() {
  BgrtMarkNotDisplayed();
  return EFI_SUCCESS;
}
