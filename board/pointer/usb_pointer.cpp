#include "board/pointer/usb_pointer.h"

#include <algorithm>
#include <map>

#include "board/pointer/hid_report.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/protocols/driver_binding.h"
#include "platform/uefi/protocols/usb_io.h"

namespace board {
namespace {

constexpr uint8_t kHidClass = 3;
constexpr uint8_t kKeyboardProtocol = 1;

constexpr uint8_t kInterfaceToHost = 0x81;
constexpr uint8_t kGetDescriptor = 6;
constexpr uint16_t kReportDescriptor = 0x2200;
constexpr uint16_t kMaxDescriptorSize = 1024;
constexpr uint32_t kControlTimeoutMs = 1000;

constexpr uint8_t kEndpointIn = 0x80;
constexpr uint8_t kTransferTypeBits = 0x03;
constexpr uint8_t kInterruptTransfer = 0x03;

struct Device {
  EFI_USB_IO_PROTOCOL* usb;
  uint8_t endpoint;
  HidPointerLayout layout;
};

std::map<EFI_HANDLE, Device> devices;

std::optional<EFI_USB_INTERFACE_DESCRIPTOR> CandidateInterface(EFI_USB_IO_PROTOCOL* usb) {
  EFI_USB_INTERFACE_DESCRIPTOR interface{};
  if (!usb || EFI_ERROR(usb->UsbGetInterfaceDescriptor(usb, &interface))) return std::nullopt;
  if (interface.InterfaceClass != kHidClass || interface.InterfaceProtocol == kKeyboardProtocol) {
    return std::nullopt;
  }
  return interface;
}

std::optional<EFI_USB_ENDPOINT_DESCRIPTOR> FindInterruptInput(EFI_USB_IO_PROTOCOL* usb,
                                                              uint8_t count) {
  for (uint8_t index = 0; index < count; ++index) {
    EFI_USB_ENDPOINT_DESCRIPTOR endpoint{};
    if (EFI_ERROR(usb->UsbGetEndpointDescriptor(usb, index, &endpoint))) continue;
    if ((endpoint.EndpointAddress & kEndpointIn) &&
        (endpoint.Attributes & kTransferTypeBits) == kInterruptTransfer) {
      return endpoint;
    }
  }
  return std::nullopt;
}

std::optional<HidPointerLayout> ReadLayout(EFI_USB_IO_PROTOCOL* usb, uint8_t interface_number) {
  // The device sends only as much as it has, and the zeroes after it are empty items.
  Bytes descriptor(kMaxDescriptorSize);
  EFI_USB_DEVICE_REQUEST request{kInterfaceToHost, kGetDescriptor, kReportDescriptor,
                                 interface_number, kMaxDescriptorSize};
  uint32_t result = 0;
  if (EFI_ERROR(usb->UsbControlTransfer(usb, &request, EfiUsbDataIn, kControlTimeoutMs,
                                        descriptor.data(), descriptor.size(), &result))) {
    return std::nullopt;
  }
  return ParseHidPointerLayout(descriptor);
}

EFI_STATUS OnReport(void* data, size_t size, void* context, uint32_t result) {
  if (result != EFI_USB_NOERROR || !data) return EFI_DEVICE_ERROR;
  const Device& device = *static_cast<const Device*>(context);
  if (const auto report = DecodeHidReport(device.layout, {static_cast<uint8_t*>(data), size})) {
    SubmitPointerReport(*report);
  }
  return EFI_SUCCESS;
}

EFI_STATUS Listen(EFI_HANDLE controller, EFI_USB_IO_PROTOCOL* usb) {
  const auto interface = CandidateInterface(usb);
  if (!interface) return EFI_UNSUPPORTED;
  const auto endpoint = FindInterruptInput(usb, interface->NumEndpoints);
  const auto layout = ReadLayout(usb, interface->InterfaceNumber);
  if (!endpoint || !layout) return EFI_UNSUPPORTED;

  Device& device = devices[controller] = {usb, endpoint->EndpointAddress, *layout};
  return usb->UsbAsyncInterruptTransfer(usb, device.endpoint, /*is_new=*/true,
                                        std::max<uint8_t>(endpoint->Interval, 1),
                                        endpoint->MaxPacketSize, OnReport, &device);
}

using Binding = EFI_DRIVER_BINDING_PROTOCOL;

EFI_STATUS Release(Binding* self, EFI_HANDLE controller) {
  devices.erase(controller);
  return gBS->CloseProtocol(controller, &EFI_USB_IO_PROTOCOL::kGuid, self->DriverBindingHandle,
                            controller);
}

EFI_STATUS Supported(Binding*, EFI_HANDLE controller, const EFI_DEVICE_PATH_PROTOCOL*) {
  if (devices.contains(controller)) return EFI_ALREADY_STARTED;
  return CandidateInterface(HandleProtocol<EFI_USB_IO_PROTOCOL>(controller)) ? EFI_SUCCESS
                                                                             : EFI_UNSUPPORTED;
}

EFI_STATUS Start(Binding* self, EFI_HANDLE controller, const EFI_DEVICE_PATH_PROTOCOL*) {
  void* usb = nullptr;
  RETURN_IF_ERROR(gBS->OpenProtocol(controller, &EFI_USB_IO_PROTOCOL::kGuid, &usb,
                                    self->DriverBindingHandle, controller,
                                    EFI_OPEN_PROTOCOL_BY_DRIVER));
  const EFI_STATUS status = Listen(controller, static_cast<EFI_USB_IO_PROTOCOL*>(usb));
  if (EFI_ERROR(status)) Release(self, controller);
  return status;
}

EFI_STATUS Stop(Binding* self, EFI_HANDLE controller, size_t, EFI_HANDLE*) {
  const auto entry = devices.find(controller);
  if (entry == devices.end()) return EFI_NOT_STARTED;
  const Device& device = entry->second;
  device.usb->UsbAsyncInterruptTransfer(device.usb, device.endpoint, /*is_new=*/false, 0, 0,
                                        nullptr, nullptr);
  // A device that is pulled out in mid-drag sends no release.
  SubmitPointerReport({});
  return Release(self, controller);
}

constexpr uint32_t kDriverVersion = 0x10;
Binding binding = {Supported, Start, Stop, kDriverVersion, nullptr, nullptr};

}  // namespace

EFI_STATUS InstallUsbPointerDriver() {
  binding.ImageHandle = gImageHandle;
  RETURN_IF_ERROR(InstallProtocol(binding.DriverBindingHandle, &binding));
  for (const EFI_HANDLE controller : LocateHandles(EFI_USB_IO_PROTOCOL::kGuid)) {
    gBS->ConnectController(controller, nullptr, nullptr, false);
  }
  return EFI_SUCCESS;
}

}  // namespace board
