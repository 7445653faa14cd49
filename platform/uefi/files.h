// Whole files on the firmware's file systems.
#pragma once

#include <functional>

#include "platform/base/bytes.h"
#include "platform/uefi/protocols/file_system.h"

// Null when the handle has no file system that opens.
FilePtr OpenVolumeRoot(EFI_HANDLE volume);

// A record of unknown size, from a call that says how much room it needs. Empty after a failure.
Bytes ReadFileRecord(const std::function<EFI_STATUS(size_t* size, void* buffer)>& read);

// The fixed part of a file's EFI_FILE_INFO, or of its volume's EFI_FILE_SYSTEM_INFO.
template <typename Info>
std::optional<Info> GetFileInfo(EFI_FILE_PROTOCOL& file) {
  return LoadAs<Info>(ReadFileRecord(
      [&](size_t* size, void* buffer) { return file.GetInfo(&file, &Info::kGuid, size, buffer); }));
}

// Afterwards the file holds exactly `contents`, or, after a failure, is gone.
[[nodiscard]] EFI_STATUS WriteWholeFile(EFI_FILE_PROTOCOL& folder, const char16_t* name,
                                        ByteView contents);
