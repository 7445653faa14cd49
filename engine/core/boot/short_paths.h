// Boot paths that name a partition or a USB device without saying where it is attached.
#pragma once

#include <optional>

#include "platform/base/bytes.h"
#include "platform/uefi/types.h"

// The full form of a path that starts with a hard-drive node; nothing when no partition matches.
std::optional<Bytes> DevicePathExpandHdShortForm(ByteView path);

// For a path that starts with a USB class or WWID node: the first file system of a matching device
// from which the removable-media file loads. Null when there is none.
EFI_HANDLE UsbBootDeviceFindFileSystem(ByteView path);

// LoadImage under the boot policy. A failure leaves no image behind.
[[nodiscard]] EFI_STATUS BootLoadImage(ByteView path, EFI_HANDLE& image);
