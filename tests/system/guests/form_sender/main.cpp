// Plays a driver that shows its own form through SendForm, and logs what it finds afterwards.

#include "board/loader/power_on.h"
#include "board/log.h"
#include "platform/hardware/hardware.h"
#include "platform/runtime/image_main.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/hii.h"
#include "platform/uefi/variables.h"
#include "tests/system/guests/form_sender/heater.forms.h"

namespace {

using Heater = heater_forms::HeaterStore;

constexpr uint8_t kInitialDegrees = 18;

// The one question with a callback asks for the settings to be saved.
EFI_HII_CONFIG_ACCESS_PROTOCOL config_access = {
    .ExtractConfig = [](auto*, auto, auto, auto) { return EFI_NOT_FOUND; },
    .RouteConfig = [](auto*, auto, auto) { return EFI_NOT_FOUND; },
    .Callback =
        [](auto*, EFI_BROWSER_ACTION action, auto, auto, auto, auto* request) {
          if (action == EFI_BROWSER_ACTION_CHANGED) *request = EFI_BROWSER_ACTION_REQUEST_SUBMIT;
          return EFI_SUCCESS;
        },
};

EFI_STATUS Run() {
  RETURN_IF_ERROR(board::BringUp());
  RETURN_IF_ERROR(board::DispatchDrivers());
  auto* database = LocateProtocol<EFI_HII_DATABASE_PROTOCOL>();
  auto* browser = LocateProtocol<EFI_FORM_BROWSER2_PROTOCOL>();
  if (!database || !browser) return EFI_NOT_FOUND;

  RETURN_IF_ERROR(
      WriteVariable(Heater::kName, Heater::kGuid, kNonVolatileBoot, AsBytes(kInitialDegrees)));
  EFI_HANDLE driver = nullptr;
  RETURN_IF_ERROR(InstallProtocol(driver, &config_access));
  const auto* list =
      reinterpret_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(heater_forms::PackageList().data());
  EFI_HII_HANDLE package = nullptr;
  RETURN_IF_ERROR(database->NewPackageList(database, list, driver, &package));
  return browser->SendForm(browser, &package, 1, nullptr, 0, nullptr, nullptr);
}

}  // namespace

EFI_STATUS ImageMain() {
  const EFI_STATUS status = Run();
  board::Log("sender: status %u, %u degrees", static_cast<unsigned>(status),
             ReadVariableAs<uint8_t>(Heater::kName, Heater::kGuid).value_or(0));
  hw::Halt();
}
