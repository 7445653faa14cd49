// Opening a file on each kind of device. All give null for a null or unsuitable handle.
#pragma once

#include "gui/toolkit/files/dev_file.h"

// Either kind of slash separates the directories of `path`.
std::unique_ptr<DevFile> DevFileOpenVolume(EFI_HANDLE volume, std::string_view path, uint64_t mode);

// An empty name opens the image of the whole volume.
std::unique_ptr<DevFile> DevFileOpenFv(EFI_HANDLE volume, std::string_view name,
                                       uint8_t section_type);

// The memory outlives the file.
std::unique_ptr<DevFile> DevFileOpenMemory(uint64_t address, uint64_t size);
std::unique_ptr<DevFile> DevFileOpenMemory(ByteView bytes);

// The bytes from `start` up to `end`, where 0 stands for the end of the medium.
std::unique_ptr<DevFile> DevFileOpenBlocks(EFI_HANDLE device, uint64_t start, uint64_t end);

std::unique_ptr<DevFile> DevFileOpenLoadFile(EFI_HANDLE device);
