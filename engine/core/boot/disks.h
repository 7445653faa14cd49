// The disks behind device paths.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/bytes.h"
#include "platform/uefi/protocols/device_path.h"
#include "platform/uefi/types.h"

// The disk that holds a partition; any other handle is returned as it is.
EFI_HANDLE BlockIoFindWholeDisk(EFI_HANDLE handle);

// " (3840MB) " for a path that leads to a disk with its medium in place.
std::optional<std::u16string> BootDeviceSizeText(ByteView path);

// Drives pad their names with blanks, which must go before a size is appended.
std::u16string WithoutTrailingBlanks(std::u16string_view name);

// The node by which the compatibility support module names a drive that it serves.
inline constexpr NodeKind kLegacyDriveNode = NodeKind{0x0509};
