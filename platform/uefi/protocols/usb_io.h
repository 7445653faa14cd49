#pragma once

#include "platform/uefi/types.h"

inline constexpr uint32_t EFI_USB_NOERROR = 0;

enum EFI_USB_DATA_DIRECTION : uint32_t { EfiUsbDataIn, EfiUsbDataOut, EfiUsbNoData };

struct EFI_USB_DEVICE_REQUEST {
  uint8_t RequestType;
  uint8_t Request;
  uint16_t Value;
  uint16_t Index;
  uint16_t Length;
};
static_assert(sizeof(EFI_USB_DEVICE_REQUEST) == 8);

struct EFI_USB_DEVICE_DESCRIPTOR {
  uint8_t Length;
  uint8_t DescriptorType;
  uint16_t BcdUSB;
  uint8_t DeviceClass;
  uint8_t DeviceSubClass;
  uint8_t DeviceProtocol;
  uint8_t MaxPacketSize0;
  uint16_t IdVendor;
  uint16_t IdProduct;
  uint16_t BcdDevice;
  uint8_t StrManufacturer;
  uint8_t StrProduct;
  uint8_t StrSerialNumber;
  uint8_t NumConfigurations;
};
static_assert(sizeof(EFI_USB_DEVICE_DESCRIPTOR) == 18);

struct EFI_USB_INTERFACE_DESCRIPTOR {
  uint8_t Length;
  uint8_t DescriptorType;
  uint8_t InterfaceNumber;
  uint8_t AlternateSetting;
  uint8_t NumEndpoints;
  uint8_t InterfaceClass;
  uint8_t InterfaceSubClass;
  uint8_t InterfaceProtocol;
  uint8_t Interface;
};
static_assert(sizeof(EFI_USB_INTERFACE_DESCRIPTOR) == 9);

struct [[gnu::packed]] EFI_USB_ENDPOINT_DESCRIPTOR {
  uint8_t Length;
  uint8_t DescriptorType;
  uint8_t EndpointAddress;
  uint8_t Attributes;
  uint16_t MaxPacketSize;
  uint8_t Interval;
};
static_assert(sizeof(EFI_USB_ENDPOINT_DESCRIPTOR) == 7);

using EFI_ASYNC_USB_TRANSFER_CALLBACK = EFI_STATUS (*)(void* data, size_t size, void* context,
                                                       uint32_t result);

struct EFI_USB_IO_PROTOCOL {
  static constexpr EFI_GUID kGuid = "2B2F68D6-0CD2-44CF-8E8B-BBA20B1B5B75"_guid;
  using Self = EFI_USB_IO_PROTOCOL;

  EFI_STATUS (*UsbControlTransfer)(Self*, EFI_USB_DEVICE_REQUEST*, EFI_USB_DATA_DIRECTION,
                                   uint32_t timeout_ms, void* data, size_t size, uint32_t* result);
  void* UsbBulkTransfer;
  // Starts polling an endpoint or, without `is_new`, ends it.
  EFI_STATUS (*UsbAsyncInterruptTransfer)(Self*, uint8_t endpoint, bool is_new, size_t interval_ms,
                                          size_t size, EFI_ASYNC_USB_TRANSFER_CALLBACK,
                                          void* context);
  void* UsbSyncInterruptTransfer;
  void* UsbIsochronousTransfer;
  void* UsbAsyncIsochronousTransfer;
  EFI_STATUS (*UsbGetDeviceDescriptor)(Self*, EFI_USB_DEVICE_DESCRIPTOR*);
  void* UsbGetConfigDescriptor;
  EFI_STATUS (*UsbGetInterfaceDescriptor)(Self*, EFI_USB_INTERFACE_DESCRIPTOR*);
  EFI_STATUS (*UsbGetEndpointDescriptor)(Self*, uint8_t index, EFI_USB_ENDPOINT_DESCRIPTOR*);
  // `*text` is a pool buffer that the caller frees.
  EFI_STATUS (*UsbGetStringDescriptor)(Self*, uint16_t language, uint8_t index, char16_t** text);
  EFI_STATUS (*UsbGetSupportedLanguages)(Self*, uint16_t** languages, uint16_t* table_size);
  void* UsbPortReset;
};
static_assert(sizeof(EFI_USB_IO_PROTOCOL) == 104);
