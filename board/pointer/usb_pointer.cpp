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

enum class Recipient : uint8_t { kDevice = 0x80, kInterface = 0x81 };  // With the "to host" bit.
enum class Descriptor : uint8_t {
  kConfiguration = 0x02,
  kInterface = 0x04,
  kHid = 0x21,
  kReport = 0x22
};
constexpr uint8_t kGetDescriptor = 6;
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

// Empty on failure. Host controller drivers take a short answer for one, so `size` must be exact.
Bytes ReadDescriptor(EFI_USB_IO_PROTOCOL* usb, Recipient recipient, Descriptor type, uint16_t index,
                     uint16_t size) {
  Bytes data(size);
  EFI_USB_DEVICE_REQUEST request{.RequestType = static_cast<uint8_t>(recipient),
                                 .Request = kGetDescriptor,
                                 .Value = static_cast<uint16_t>(static_cast<uint8_t>(type) << 8),
                                 .Index = index,
                                 .Length = size};
  uint32_t result = 0;
  if (size == 0 || EFI_ERROR(usb->UsbControlTransfer(usb, &request, EfiUsbDataIn, kControlTimeoutMs,
                                                     data.data(), size, &result))) {
    return {};
  }
  return data;
}

// The configuration with the descriptors of all its interfaces.
Bytes ReadConfiguration(EFI_USB_IO_PROTOCOL* usb) {
  constexpr uint16_t kHeaderSize = 9;
  constexpr size_t kTotalSizeOffset = 2;
  const Bytes header =
      ReadDescriptor(usb, Recipient::kDevice, Descriptor::kConfiguration, 0, kHeaderSize);
  return ReadDescriptor(usb, Recipient::kDevice, Descriptor::kConfiguration, 0,
                        LoadAs<uint16_t>(header, kTotalSizeOffset).value_or(0));
}

// It stands in the HID descriptor that follows the interface's own. 0 when there is none.
uint16_t ReportDescriptorSize(ByteView configuration, uint8_t interface_number) {
  constexpr size_t kReportSizeOffset = 7;
  bool in_interface = false;
  while (configuration.size() > 2 && configuration[0] > 2 &&
         configuration[0] <= configuration.size()) {
    const ByteView descriptor = configuration.first(configuration[0]);
    configuration = configuration.subspan(descriptor.size());
    const auto type = static_cast<Descriptor>(descriptor[1]);
    if (type == Descriptor::kInterface) in_interface = descriptor[2] == interface_number;
    if (type == Descriptor::kHid && in_interface) {
      return LoadAs<uint16_t>(descriptor, kReportSizeOffset).value_or(0);
    }
  }
  return 0;
}

std::optional<HidPointerLayout> ReadLayout(EFI_USB_IO_PROTOCOL* usb, uint8_t interface_number) {
  const uint16_t size = ReportDescriptorSize(ReadConfiguration(usb), interface_number);
  return ParseHidPointerLayout(
      ReadDescriptor(usb, Recipient::kInterface, Descriptor::kReport, interface_number, size));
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
  return LibBootServices->CloseProtocol(controller, &EFI_USB_IO_PROTOCOL::kGuid,
                                        self->DriverBindingHandle, controller);
}

EFI_STATUS Supported(Binding*, EFI_HANDLE controller, const EFI_DEVICE_PATH_PROTOCOL*) {
  if (devices.contains(controller)) return EFI_ALREADY_STARTED;
  return CandidateInterface(HandleProtocol<EFI_USB_IO_PROTOCOL>(controller)) ? EFI_SUCCESS
                                                                             : EFI_UNSUPPORTED;
}

EFI_STATUS Start(Binding* self, EFI_HANDLE controller, const EFI_DEVICE_PATH_PROTOCOL*) {
  void* usb = nullptr;
  RETURN_IF_ERROR(LibBootServices->OpenProtocol(controller, &EFI_USB_IO_PROTOCOL::kGuid, &usb,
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

// Each load of the driver begins with no devices and a binding of its own.
EFI_STATUS InstallUsbPointerDriver() {
  devices.clear();
  binding.DriverBindingHandle = nullptr;
  binding.ImageHandle = gImageHandle;
  RETURN_IF_ERROR(InstallProtocol(binding.DriverBindingHandle, &binding));
  for (const EFI_HANDLE controller : LocateHandles(EFI_USB_IO_PROTOCOL::kGuid)) {
    LibBootServices->ConnectController(controller, nullptr, nullptr, false);
  }
  return EFI_SUCCESS;
}

}  // namespace board
