// Disks and file systems in memory. Paths use backslashes and ignore the case of ASCII letters.
#pragma once

#include <map>
#include <string>

#include "platform/base/bytes.h"
#include "platform/uefi/protocols/block_io.h"
#include "platform/uefi/protocols/file_system.h"

namespace fake {

struct Disk : EFI_BLOCK_IO_PROTOCOL {
  EFI_BLOCK_IO_MEDIA media = {};
  Bytes contents;
  EFI_HANDLE handle = nullptr;
};

// Publishes Block I/O on a new handle. `contents` is padded to whole blocks of 512 bytes.
Disk& AddDisk(ByteView device_path, Bytes contents = {}, bool removable = false);

struct FileSystem : EFI_SIMPLE_FILE_SYSTEM_PROTOCOL {
  struct Node {
    std::u16string name;  // As it was created.
    bool is_directory = false;
    Bytes contents;
  };

  // Both make the directories on the way.
  FileSystem& AddFile(std::u16string_view path, ByteView contents);
  FileSystem& AddDirectory(std::u16string_view path);

  // The contents of a file, or null.
  const Bytes* File(std::u16string_view path) const;

  std::map<std::u16string, Node> nodes;  // By their upper-case path from the root, "\DIR\FILE".
  std::u16string label;
  size_t capacity = size_t{64} << 20;  // Writing more is EFI_VOLUME_FULL.
  size_t open_files = 0;
  Disk* disk = nullptr;  // Its media tells whether the volume is read-only or present.
  EFI_HANDLE handle = nullptr;
};

// Publishes an empty file system and its Block I/O on a new handle.
FileSystem& AddFileSystem(ByteView device_path, bool removable = false);

// The same on a removable disk behind a USB port.
FileSystem& AddUsbStick(uint8_t port = 0);

}  // namespace fake
