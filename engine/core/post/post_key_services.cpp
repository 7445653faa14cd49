#include "engine/core/post/post_key_services.h"

#include <utility>

#include "engine/core/driver_entry.h"
#include "engine/core/hooks/hook_table.h"
#include "engine/core/post/post_keys.h"
#include "engine/core/post/post_passwords.h"
#include "engine/core/post/post_state.h"
#include "engine/forms/passwords/drive_passwords.h"
#include "platform/uefi/handles.h"
#include "platform/vendor/post_key_services.h"

namespace {

EFI_STATUS PostKeyCheck(bool* enter_setup, uint32_t* boot_flow) {
  if (!enter_setup || !boot_flow) return EFI_INVALID_PARAMETER;
  HookCheckPostKey();
  *enter_setup = EnginePost().EnterSetupFlag;
  *boot_flow = static_cast<uint32_t>(EnginePost().PostBootFlow);
  return EnginePost().EnterSetupFlag || EnginePost().PostBootFlow != BootFlow::kNormal
             ? EFI_SUCCESS
             : EFI_NOT_READY;
}

}  // namespace

PostKeyServicesProtocol PostKeyServicesTable() {
  return {
      .PostKeyCheck = PostKeyCheck,
      .PostKeyTimerStop = PostKeyCheckTimerClose,
      .HddSecPollInterfaces = HddSecPollInterfaces,
  };
}

EFI_STATUS PostKeyServicesInstall() {
  EnginePost().EngineSetupState = LocateProtocol<SetupStateProtocol>();
  DriverState& driver = EngineDriver();
  return InstallProtocol(driver.post_key_services_handle, &driver.post_key_services);
}

void PostKeyServicesUninstall() {
  DriverState& driver = EngineDriver();
  if (!driver.post_key_services_handle) return;
  UninstallProtocol(std::exchange(driver.post_key_services_handle, nullptr),
                    &driver.post_key_services);
}
