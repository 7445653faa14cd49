// The file of the firmware volume that says which firmware it is. The board outlives an update of
// the volume, so it cannot have the version built in.
#pragma once

#include "platform/uefi/types.h"

// The file's raw section; the texts are not terminated.
struct FirmwareIdentity {
  static constexpr EFI_GUID kFileGuid = "8E2F6B31-D05A-47C9-A1E8-7C43B9F2065D"_guid;

  char version[4];
  char build_date[10];  // MM/DD/YYYY
};
