#include "board/health/storage_health.h"

#include <algorithm>
#include <array>
#include <string>

#include "board/log.h"
#include "board/settings.h"
#include "board/storage/drives.h"
#include "board/storage/sata_driver.h"
#include "platform/base/text.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/component_name.h"
#include "platform/uefi/protocols/driver_health.h"

namespace board {
namespace {

constexpr size_t kNamedDrives = 8;

struct StorageHealth {
  EFI_DRIVER_HEALTH_PROTOCOL health;
  EFI_COMPONENT_NAME2_PROTOCOL names;
  EFI_HANDLE driver = nullptr;
  EFI_HANDLE controller = nullptr;
  EFI_DRIVER_HEALTH_STATUS state = EfiDriverHealthStatusHealthy;
  std::array<std::u16string, kNamedDrives> drive_names;
};
StorageHealth storage;

bool IsDriveOf(EFI_HANDLE child) {
  return std::ranges::any_of(Drives(), [child](const Drive& drive) {
    return drive.handle == child && drive.controller == storage.controller;
  });
}

EFI_STATUS GetHealthStatus(EFI_DRIVER_HEALTH_PROTOCOL*, EFI_HANDLE controller, EFI_HANDLE child,
                           EFI_DRIVER_HEALTH_STATUS* state,
                           EFI_DRIVER_HEALTH_HII_MESSAGE** messages, EFI_HII_HANDLE* form) {
  if (messages) *messages = nullptr;
  if (form) *form = nullptr;
  if (!state) return EFI_INVALID_PARAMETER;
  if (controller && controller != storage.controller) return EFI_UNSUPPORTED;
  if (child && !IsDriveOf(child)) return EFI_UNSUPPORTED;
  // The drives are healthy; the controller's state is also the driver's as a whole.
  *state = child ? EfiDriverHealthStatusHealthy : storage.state;
  return EFI_SUCCESS;
}

EFI_STATUS Repair(EFI_DRIVER_HEALTH_PROTOCOL*, EFI_HANDLE controller, EFI_HANDLE child,
                  EFI_DRIVER_HEALTH_REPAIR_NOTIFY) {
  if (controller != storage.controller || child) return EFI_UNSUPPORTED;
  if (storage.state == EfiDriverHealthStatusRepairRequired) {
    storage.state = EfiDriverHealthStatusHealthy;
    Log("health: controller repaired");
  }
  return EFI_SUCCESS;
}

EFI_STATUS GetDriverName(EFI_COMPONENT_NAME2_PROTOCOL*, const char* language,
                         const char16_t** name) {
  const std::string_view wanted = language ? language : "";
  if (wanted == "fr-FR") {
    *name = u"Pilote SATA VORN";
  } else if (wanted == "en-US") {
    *name = u"VORN SATA Driver";
  } else {
    return EFI_UNSUPPORTED;
  }
  return EFI_SUCCESS;
}

EFI_STATUS GetControllerName(EFI_COMPONENT_NAME2_PROTOCOL*, EFI_HANDLE controller, EFI_HANDLE child,
                             const char*, const char16_t** name) {
  if (controller != storage.controller) return EFI_UNSUPPORTED;
  if (!child) {
    *name = u"Chipset SATA Controller";
    return EFI_SUCCESS;
  }
  const auto drive = std::ranges::find(Drives(), child, &Drive::handle);
  if (drive == Drives().end() || !IsDriveOf(child)) return EFI_UNSUPPORTED;
  *name = storage.drive_names[std::distance(Drives().begin(), drive) % kNamedDrives].c_str();
  return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS InstallStorageHealth() {
  const auto first = std::ranges::find_if(
      Drives(), [](const Drive& drive) { return drive.controller != nullptr; });
  if (first == Drives().end()) return EFI_SUCCESS;
  storage.health = {GetHealthStatus, Repair};
  storage.names = {GetDriverName, GetControllerName, "en-US;fr-FR"};
  storage.controller = first->controller;
  storage.state = static_cast<EFI_DRIVER_HEALTH_STATUS>(
      std::min<uint8_t>(settings.storage_health, EfiDriverHealthStatusRebootRequired));
  // A driver reports its health from its binding handle.
  storage.driver = SataDriverHandle();
  if (!storage.driver) return EFI_NOT_STARTED;
  size_t index = 0;
  for (const Drive& drive : Drives()) {
    storage.drive_names[index++ % kNamedDrives] = Widen(drive.identify.Model());
  }
  RETURN_IF_ERROR(InstallProtocol(storage.driver, &storage.health));
  return InstallProtocol(storage.driver, &storage.names);
}

}  // namespace board
