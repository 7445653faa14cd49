// Whole files on the firmware's file systems.
#pragma once

#include "platform/base/bytes.h"
#include "platform/uefi/protocols/file_system.h"

// Null when the handle has no file system that opens.
FilePtr OpenVolumeRoot(EFI_HANDLE volume);

// Afterwards the file holds exactly `contents`, or, after a failure, is gone.
[[nodiscard]] EFI_STATUS WriteWholeFile(EFI_FILE_PROTOCOL& folder, const char16_t* name,
                                        ByteView contents);
