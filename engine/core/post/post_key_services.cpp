#include "engine/core/post/post_key_services.h"

#include <utility>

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

PostKeyServicesProtocol services = {
    .PostKeyCheck = PostKeyCheck,
    .PostKeyTimerStop = PostKeyCheckTimerClose,
    .HddSecPollInterfaces = HddSecPollInterfaces,
};
EFI_HANDLE services_handle = nullptr;

}  // namespace

EFI_STATUS PostKeyServicesInstall() {
  EnginePost().EngineSetupState = LocateProtocol<SetupStateProtocol>();
  return InstallProtocol(services_handle, &services);
}

void PostKeyServicesUninstall() {
  if (services_handle) UninstallProtocol(std::exchange(services_handle, nullptr), &services);
}
