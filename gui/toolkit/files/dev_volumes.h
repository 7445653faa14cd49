#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/uefi/files.h"

// The devices that files can be opened on. A device's number is its index here.
struct DevVolumes {
  std::vector<EFI_HANDLE> block_devices;
  std::vector<EFI_HANDLE> firmware_volumes;
  std::vector<EFI_HANDLE> load_file_devices;
  std::vector<EFI_HANDLE> file_systems;
};

// Looks again each time, so that a drive just plugged in is seen.
DevVolumes DevVolumesRefresh();

// Empty when the volume has none.
std::u16string DevVolumeLabel(EFI_HANDLE volume);

// The file's information record of that type; empty when it cannot be had.
Bytes DevReadFileInformation(EFI_FILE_PROTOCOL& file, const EFI_GUID& type);
