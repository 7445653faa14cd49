// Building device paths. A new path is returned as its bytes, the end node included.
#pragma once

#include <string_view>

#include "platform/base/bytes.h"
#include "platform/uefi/protocols/device_path.h"

// The bytes of a path, the end node included; 0 for null. A malformed node ends the count.
size_t LibDevicePathSize(const EFI_DEVICE_PATH_PROTOCOL* path);

// Empty for null.
Bytes LibDevicePathDup(const EFI_DEVICE_PATH_PROTOCOL* path);

// Either argument may be null; with both null the result is an end node alone.
Bytes LibDevicePathAppendNode(const EFI_DEVICE_PATH_PROTOCOL* path,
                              const EFI_DEVICE_PATH_PROTOCOL* node);
Bytes DevicePathConcat(const EFI_DEVICE_PATH_PROTOCOL* first,
                       const EFI_DEVICE_PATH_PROTOCOL* second);

// The path of a file on `device`, or the file's node alone when `device` is null.
Bytes DevicePathForFile(EFI_HANDLE device, std::u16string_view file_name);

// Whether a handle's path leads through a USB port.
bool DevicePathIsUsb(EFI_HANDLE device);
