// Driver Health: a driver's report on its controllers, and their repair.
#pragma once

#include "platform/uefi/protocols/hii.h"

enum EFI_DRIVER_HEALTH_STATUS : uint32_t {
  EfiDriverHealthStatusHealthy,
  EfiDriverHealthStatusRepairRequired,
  EfiDriverHealthStatusConfigurationRequired,
  EfiDriverHealthStatusFailed,
  EfiDriverHealthStatusReconnectRequired,
  EfiDriverHealthStatusRebootRequired,
};

// A list of these ends with a null handle.
struct EFI_DRIVER_HEALTH_HII_MESSAGE {
  EFI_HII_HANDLE HiiHandle;
  uint16_t StringId;
  uint64_t MessageCode;
};
static_assert(sizeof(EFI_DRIVER_HEALTH_HII_MESSAGE) == 24);

using EFI_DRIVER_HEALTH_REPAIR_NOTIFY = EFI_STATUS (*)(size_t value, size_t limit);

struct EFI_DRIVER_HEALTH_PROTOCOL {
  static constexpr EFI_GUID kGuid = "2A534210-9280-41D8-AE79-CADA01A2B127"_guid;
  using Self = EFI_DRIVER_HEALTH_PROTOCOL;

  // Without a controller, the state of the driver as a whole. The caller frees the messages.
  EFI_STATUS (*GetHealthStatus)(Self*, EFI_HANDLE controller, EFI_HANDLE child,
                                EFI_DRIVER_HEALTH_STATUS*, EFI_DRIVER_HEALTH_HII_MESSAGE** messages,
                                EFI_HII_HANDLE* form);
  EFI_STATUS (*Repair)(Self*, EFI_HANDLE controller, EFI_HANDLE child,
                       EFI_DRIVER_HEALTH_REPAIR_NOTIFY);
};
static_assert(sizeof(EFI_DRIVER_HEALTH_PROTOCOL) == 16);
