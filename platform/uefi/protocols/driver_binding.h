#pragma once

#include "platform/uefi/protocols/device_path.h"
#include "platform/uefi/types.h"

struct EFI_DRIVER_BINDING_PROTOCOL {
  static constexpr EFI_GUID kGuid = "18A031AB-B443-4D1A-A5C0-0C09261E9F71"_guid;
  using Self = EFI_DRIVER_BINDING_PROTOCOL;

  EFI_STATUS (*Supported)(Self*, EFI_HANDLE controller, const EFI_DEVICE_PATH_PROTOCOL* remaining);
  EFI_STATUS (*Start)(Self*, EFI_HANDLE controller, const EFI_DEVICE_PATH_PROTOCOL* remaining);
  EFI_STATUS (*Stop)(Self*, EFI_HANDLE controller, size_t child_count, EFI_HANDLE* children);
  uint32_t Version;
  EFI_HANDLE ImageHandle;
  EFI_HANDLE DriverBindingHandle;
};
static_assert(sizeof(EFI_DRIVER_BINDING_PROTOCOL) == 48);
