#pragma once

#include "platform/uefi/types.h"

// For a driver that takes the machine through part of POST itself, such as a fast boot.
struct PostKeyServicesProtocol {
  static constexpr EFI_GUID kGuid = "42544F90-B0C2-42F2-884D-2769AE6599C5"_guid;

  // Reads the waiting keys. EFI_NOT_READY while none has asked for setup or another boot flow.
  EFI_STATUS (*PostKeyCheck)(bool* enter_setup, uint32_t* boot_flow);
  void (*PostKeyTimerStop)();
  void (*HddSecPollInterfaces)();
};
static_assert(sizeof(PostKeyServicesProtocol) == 24);
