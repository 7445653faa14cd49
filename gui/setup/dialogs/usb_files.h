// Files and folders on the listed volumes, by paths such as "fs0:\EFI\NAME".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/setup/dialogs/usb_volumes.h"
#include "platform/base/bytes.h"
#include "platform/uefi/protocols/file_system.h"

inline constexpr uint64_t kFileModeCreate =
    EFI_FILE_MODE_CREATE | EFI_FILE_MODE_READ | EFI_FILE_MODE_WRITE;

// Null when the volume is not listed or the file does not open.
FilePtr UsbFileOpen(const VolumeList& list, std::u16string_view path, uint64_t mode);

// Nothing for a file that is empty, too large for the memory, or cannot be read to its end.
std::optional<Bytes> UsbFileReadAll(EFI_FILE_PROTOCOL& file);

// Writes from the start of the file, through to the medium. A short write is a failure.
[[nodiscard]] bool UsbFileWriteAt(EFI_FILE_PROTOCOL& file, ByteView contents);

// For a file that could not be written.
void UsbFileDelete(FilePtr file);

struct UsbDirEntry {
  std::u16string name;
  bool is_directory = false;
  uint64_t size = 0;
  EFI_TIME modified = {};
};
using UsbDirList = std::vector<UsbDirEntry>;

// More than a folder of capsules or profiles holds, and as many rows as a list builds quickly. A
// damaged folder can have no end: its cluster chain may lead back into itself.
inline constexpr size_t kMostFolderEntries = 512;

// The folders but ".", and the files whose names contain one of the patterns, among the first
// `kMostFolderEntries` entries of the folder. An entry whose name no FAT volume can hold (a path
// separator, a control character, half of a character; a file named "." or "..") is left out.
// Nothing when the folder does not open.
std::optional<UsbDirList> UsbDirListFiles(const VolumeList& list, std::u16string_view folder,
                                          std::u16string_view pattern,
                                          std::u16string_view other_pattern);
