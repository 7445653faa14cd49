// The volumes on which screenshots, profiles and capsules are kept. A path names one by its index:
// "fs1:\EFI\".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/uefi/types.h"

struct VolumeList {
  struct Volume {
    EFI_HANDLE handle = nullptr;
    std::u16string path;  // "fs1:\"
    std::u16string row;   // "fs1:\ [63 MB]"
  };
  struct UsbVolume {
    std::u16string path;  // As among all volumes.
    std::u16string row;   // "fs0:\ [USB 63 MB]", counting only the USB volumes.
  };

  std::vector<Volume> volumes;
  std::vector<UsbVolume> usb_volumes;
};

// As of the last scan.
inline VolumeList UsbVolumeList;

// EFI_UNSUPPORTED, and an empty list, when there is no file system at all.
EFI_STATUS UsbVolumeScan();
void UsbVolumeListFree();

// 12 for "fs12:\FILE"; all ones for a number that overflows.
size_t UsbVolumeIndexFromPath(std::u16string_view path);
