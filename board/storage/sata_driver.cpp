#include "board/storage/sata_driver.h"

#include <algorithm>
#include <vector>

#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/driver_binding.h"
#include "platform/uefi/protocols/pci.h"

namespace board {
namespace {

using Binding = EFI_DRIVER_BINDING_PROTOCOL;

struct Controller {
  EFI_HANDLE handle = nullptr;
  std::vector<EFI_HANDLE> drives;
  bool started = false;
};

// A platform's own driver ranks above add-in ones, so a reconnect gives the controller back to it.
constexpr uint32_t kDriverVersion = 0xFFFFFFF0;

std::vector<Controller> controllers;

Controller* Find(EFI_HANDLE handle) {
  const auto found = std::ranges::find(controllers, handle, &Controller::handle);
  return found == controllers.end() ? nullptr : &*found;
}

EFI_STATUS OpenForChild(const Binding& self, const Controller& controller, EFI_HANDLE drive) {
  void* interface = nullptr;
  return LibBootServices->OpenProtocol(controller.handle, &EFI_PCI_IO_PROTOCOL::kGuid, &interface,
                                       self.DriverBindingHandle, drive,
                                       EFI_OPEN_PROTOCOL_BY_CHILD_CONTROLLER);
}

EFI_STATUS CloseForChild(const Binding& self, const Controller& controller, EFI_HANDLE drive) {
  return LibBootServices->CloseProtocol(controller.handle, &EFI_PCI_IO_PROTOCOL::kGuid,
                                        self.DriverBindingHandle, drive);
}

EFI_STATUS Supported(Binding*, EFI_HANDLE handle, const EFI_DEVICE_PATH_PROTOCOL*) {
  const Controller* controller = Find(handle);
  if (!controller) return EFI_UNSUPPORTED;
  return controller->started ? EFI_ALREADY_STARTED : EFI_SUCCESS;
}

EFI_STATUS Start(Binding* self, EFI_HANDLE handle, const EFI_DEVICE_PATH_PROTOCOL*) {
  Controller* controller = Find(handle);
  if (!controller) return EFI_UNSUPPORTED;
  if (controller->started) return EFI_ALREADY_STARTED;
  void* interface = nullptr;
  RETURN_IF_ERROR(LibBootServices->OpenProtocol(handle, &EFI_PCI_IO_PROTOCOL::kGuid, &interface,
                                                self->DriverBindingHandle, handle,
                                                EFI_OPEN_PROTOCOL_BY_DRIVER));
  for (const EFI_HANDLE drive : controller->drives) {
    if (const EFI_STATUS status = OpenForChild(*self, *controller, drive); EFI_ERROR(status)) {
      for (const EFI_HANDLE opened : controller->drives) {
        if (opened == drive) break;
        CloseForChild(*self, *controller, opened);
      }
      LibBootServices->CloseProtocol(handle, &EFI_PCI_IO_PROTOCOL::kGuid, self->DriverBindingHandle,
                                     handle);
      return status;
    }
  }
  controller->started = true;
  return EFI_SUCCESS;
}

// The drives are soldered on, so to speak: their handles stay while the controller is stopped.
EFI_STATUS Stop(Binding* self, EFI_HANDLE handle, size_t child_count, EFI_HANDLE* children) {
  Controller* controller = Find(handle);
  if (!controller || !controller->started) return EFI_NOT_STARTED;
  if (child_count > 0) {
    if (!children) return EFI_INVALID_PARAMETER;
    for (size_t i = 0; i < child_count; ++i) CloseForChild(*self, *controller, children[i]);
    return EFI_SUCCESS;
  }
  for (const EFI_HANDLE drive : controller->drives) CloseForChild(*self, *controller, drive);
  controller->started = false;
  return LibBootServices->CloseProtocol(handle, &EFI_PCI_IO_PROTOCOL::kGuid,
                                        self->DriverBindingHandle, handle);
}

Binding binding = {Supported, Start, Stop, kDriverVersion, nullptr, nullptr};

}  // namespace

EFI_HANDLE SataDriverHandle() { return binding.DriverBindingHandle; }

void SataDriverLoad() {
  binding.DriverBindingHandle = nullptr;
  controllers.clear();
}

EFI_STATUS SataDriverManage(EFI_HANDLE handle) {
  if (!binding.DriverBindingHandle) {
    binding.ImageHandle = gImageHandle;
    RETURN_IF_ERROR(InstallProtocol(binding.DriverBindingHandle, &binding));
  }
  if (Find(handle)) return EFI_ALREADY_STARTED;
  controllers.push_back({.handle = handle});
  return Start(&binding, handle, nullptr);
}

EFI_STATUS SataDriverAddChild(EFI_HANDLE handle, EFI_HANDLE drive) {
  Controller* controller = Find(handle);
  if (!controller) return EFI_NOT_FOUND;
  if (controller->started) RETURN_IF_ERROR(OpenForChild(binding, *controller, drive));
  controller->drives.push_back(drive);
  return EFI_SUCCESS;
}

}  // namespace board
