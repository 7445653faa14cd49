#pragma once

#include "platform/uefi/types.h"

// For a driver that draws over the boot logo, so that the operating system does not take the logo
// for still being on the screen.
struct BgrtInvalidateProtocol {
  static constexpr EFI_GUID kGuid = "73905351-EB4D-4637-A83B-D1BF6C1C48EB"_guid;

  EFI_STATUS (*BgrtInvalidate)();
};
