// The disks behind device paths.
#pragma once

#include <optional>
#include <string>

#include "platform/base/bytes.h"
#include "platform/uefi/types.h"

// The disk that holds a partition; any other handle is returned as it is.
EFI_HANDLE BlockIoFindWholeDisk(EFI_HANDLE handle);

// " (3840MB) " for a path that leads to a disk with its medium in place.
std::optional<std::u16string> BootDeviceSizeText(ByteView path);
