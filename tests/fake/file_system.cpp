/*
 * Serves files from a map of nodes and blocks from a byte vector, behind the firmware's file
 * system and block protocols. Paths are resolved to a full form and upper-cased into the map's
 * keys. OpenVolume hands out an OpenFile for the root, and further ones come from opening names
 * relative to it; each holds a key and looks up its node on every use. A volume shares its disk's
 * media state and handle, but its files are not stored in the disk's blocks.
 */
#include "tests/fake/file_system.h"

#include <algorithm>
#include <list>

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/base/text.h"
#include "platform/uefi/device_path.h"
#include "tests/fake/faults.h"
#include "tests/fake/inspect.h"
#include "tests/fake/internal.h"

namespace fake {
namespace {

using Node = FileSystem::Node;
using Path = std::u16string;  // Each name with a backslash before it; empty for the root.

constexpr uint32_t kBlockSize = 512;
constexpr uint8_t kUsbController = 0x1D;
constexpr uint64_t kEndOfFile = ~uint64_t{0};

// "\EFI\BOOT" gives "\EFI", then the empty root, which is its own parent.
Path Parent(const Path& path) { return path.empty() ? path : path.substr(0, path.rfind(u'\\')); }

// A leading backslash starts again from the root. From "\EFI\BOOT", "..\a.txt" gives "\EFI\a.txt";
// empty names and "." are skipped, and ".." at the root stays there.
Path Resolve(Path path, std::u16string_view relative) {
  if (relative.starts_with(u'\\')) path.clear();
  while (!relative.empty()) {
    const std::u16string_view name = relative.substr(0, relative.find(u'\\'));
    // Also removes the separator; the minimum covers the last name, which has none after it.
    relative.remove_prefix(std::min(name.size() + 1, relative.size()));
    if (name == u"..") {
      path = Parent(path);
    } else if (!name.empty() && name != u".") {
      path.append(u"\\").append(name);
    }
  }
  return path;
}

// Makes lookups ignore ASCII case, while Node keeps the name as it was spelled.
Path Key(Path path) {
  std::transform(path.begin(), path.end(), path.begin(), ToAsciiUpper<char16_t>);
  return path;
}

// Creates missing parents first. A node that already exists is returned unchanged, with its own
// spelling and kind. For the root, rfind gives npos and adding 1 wraps to 0, so the name is empty.
Node& MakeNode(FileSystem& volume, const Path& path, bool is_directory) {
  if (!path.empty()) MakeNode(volume, Parent(path), true);
  const Node node = {path.substr(path.rfind(u'\\') + 1), is_directory, {}};
  return volume.nodes.try_emplace(Key(path), node).first->second;
}

size_t FreeSpace(const FileSystem& volume) {
  size_t used = 0;
  for (const auto& [key, node] : volume.nodes) used += node.contents.size();
  // AddFile does not check the capacity, so the contents may exceed it; the minimum then gives 0
  // instead of wrapping.
  return volume.capacity - std::min(used, volume.capacity);
}

Bytes Describe(const Node& node) {
  EFI_FILE_INFO info = {};
  // The name follows the structure with its terminator: "a.txt" adds 12 bytes.
  info.Size = sizeof info + (node.name.size() + 1) * sizeof(char16_t);
  info.FileSize = node.contents.size();
  info.PhysicalSize = AlignUp(info.FileSize, kBlockSize);
  info.Attribute = node.is_directory ? EFI_FILE_DIRECTORY : EFI_FILE_ARCHIVE;
  return ByteWriter().Append(AsBytes(info)).Utf16z(node.name).Take();
}

Bytes Describe(const FileSystem& volume) {
  EFI_FILE_SYSTEM_INFO info = {};
  info.Size = sizeof info + (volume.label.size() + 1) * sizeof(char16_t);
  info.ReadOnly = volume.disk->media.ReadOnly;
  info.VolumeSize = volume.capacity;
  info.FreeSpace = FreeSpace(volume);
  info.BlockSize = kBlockSize;
  return ByteWriter().Append(AsBytes(info)).Utf16z(volume.label).Take();
}

// An open handle, allocated with new and freed by its own Close or Delete. It keeps the key
// instead of a pointer to the node, so it can notice when another handle has deleted or renamed
// the file.
class OpenFile : public EFI_FILE_PROTOCOL {
 public:
  OpenFile(FileSystem& volume, Path key, bool writable)
      : EFI_FILE_PROTOCOL(), volume_(volume), key_(std::move(key)), writable_(writable) {
    Open = Thunk<&OpenFile::DoOpen>;
    Read = Thunk<&OpenFile::DoRead>;
    Write = Thunk<&OpenFile::DoWrite>;
    GetPosition = Thunk<&OpenFile::DoGetPosition>;
    SetPosition = Thunk<&OpenFile::DoSetPosition>;
    GetInfo = Thunk<&OpenFile::DoGetInfo>;
    SetInfo = Thunk<&OpenFile::DoSetInfo>;
    Flush = [](Self*) { return Enter(Call::kFlushFile); };
    // Close and Delete do not pass through Thunk, so a handle can still be released after the
    // medium is gone or its node was deleted.
    Close = [](Self* self) {
      delete static_cast<OpenFile*>(self);
      return EFI_SUCCESS;
    };
    Delete = [](Self* self) {
      auto* file = static_cast<OpenFile*>(self);
      // The root and directories with children stay. The handle is freed in either case, and
      // failure is reported as a warning.
      const bool deleted = file->writable_ && !file->key_.empty() && file->Children().empty() &&
                           file->volume_.nodes.erase(file->key_);
      delete file;
      return deleted ? EFI_SUCCESS : EFI_WARN_DELETE_FAILURE;
    };
    ++volume_.open_files;
  }
  ~OpenFile() { --volume_.open_files; }

 private:
  // Adapts a method to the protocol's function pointer. Its checks ensure that the node exists, so
  // node() cannot throw inside the methods. A file deleted through another handle gives
  // EFI_DEVICE_ERROR here.
  template <auto kMethod, typename... Args>
  static EFI_STATUS Thunk(Self* self, Args... args) {
    auto* file = static_cast<OpenFile*>(self);
    if (!file->volume_.disk->media.MediaPresent) return EFI_NO_MEDIA;
    if (!file->volume_.nodes.contains(file->key_)) return EFI_DEVICE_ERROR;
    return (file->*kMethod)(args...);
  }

  Node& node() { return volume_.nodes.at(key_); }

  std::vector<const Node*> Children() const {
    std::vector<const Node*> children;
    for (const auto& [key, child] : volume_.nodes) {
      // The root is excluded by name because it is its own parent and would be listed as its own
      // child.
      if (!key.empty() && Parent(key) == key_) children.push_back(&child);
    }
    return children;
  }

  EFI_STATUS DoOpen(Self** file, const char16_t* name, uint64_t mode, uint64_t attributes) {
    RETURN_IF_ERROR(Enter(Call::kOpenFile));
    const bool writable = mode & EFI_FILE_MODE_WRITE;
    const bool create = mode & EFI_FILE_MODE_CREATE;
    if (!(mode & EFI_FILE_MODE_READ) || (create && !writable)) return EFI_INVALID_PARAMETER;
    if (writable && volume_.disk->media.ReadOnly) return EFI_WRITE_PROTECTED;

    // The part taken from `key_` is upper-case. That does not spoil the stored names, as a new
    // node keeps just the last name of its path.
    const Path path = Resolve(key_, name);
    if (!volume_.nodes.contains(Key(path))) {
      // Unlike AddFile, this does not create missing parent directories.
      if (!create || !volume_.nodes.contains(Key(Parent(path)))) return EFI_NOT_FOUND;
      MakeNode(volume_, path, attributes & EFI_FILE_DIRECTORY);
    }
    *file = new OpenFile(volume_, Key(path), writable);
    return EFI_SUCCESS;
  }

  // As on FAT, every directory but the root starts with "." and "..".
  EFI_STATUS ReadDirectory(size_t* size, void* buffer) {
    const Node itself = {u".", true, {}};
    const Node parent = {u"..", true, {}};
    std::vector<const Node*> entries = Children();
    if (!key_.empty()) entries.insert(entries.begin(), {&itself, &parent});
    // For a directory the position is an entry index, and an empty result marks the end.
    if (position_ >= entries.size()) return CopyOut({}, size, buffer);
    RETURN_IF_ERROR(CopyOut(Describe(*entries[position_]), size, buffer));
    // Advances only after a successful copy, so a caller whose buffer was refused can retry the
    // same entry.
    ++position_;
    return EFI_SUCCESS;
  }

  EFI_STATUS DoRead(size_t* size, void* buffer) {
    RETURN_IF_ERROR(Enter(Call::kReadFile));
    if (node().is_directory) return ReadDirectory(size, buffer);
    // DoSetPosition may have moved past the end, which is an error; exactly at the end, zero bytes
    // are read. With 10 bytes and position 8, asking for 5 gives 2.
    if (position_ > node().contents.size()) return EFI_DEVICE_ERROR;
    const ByteView rest = ByteView(node().contents).subspan(position_);
    RETURN_IF_ERROR(CopyOut(rest.first(std::min(*size, rest.size())), size, buffer));
    position_ += *size;
    return EFI_SUCCESS;
  }

  // The file's own size counts as available, so rewriting a file on a full volume works. Added
  // bytes are zero.
  EFI_STATUS Resize(size_t size) {
    if (!writable_) return EFI_ACCESS_DENIED;
    if (size > node().contents.size() + FreeSpace(volume_)) return EFI_VOLUME_FULL;
    node().contents.resize(size);
    return EFI_SUCCESS;
  }

  EFI_STATUS DoWrite(size_t* size, const void* buffer) {
    // Cleared at once, so that a failed write reports zero bytes written.
    const size_t count = std::exchange(*size, 0);
    RETURN_IF_ERROR(Enter(Call::kWriteFile));
    if (node().is_directory) return EFI_UNSUPPORTED;
    // The maximum keeps a write in the middle from truncating the file. Writing 5 bytes at
    // position 8 of 10 grows it to 13, and a gap past the old end is filled with zeros. Resize
    // also refuses handles opened without write access.
    RETURN_IF_ERROR(Resize(std::max<size_t>(node().contents.size(), position_ + count)));
    std::copy_n(static_cast<const uint8_t*>(buffer), count, node().contents.begin() + position_);
    position_ += * size = count;
    return EFI_SUCCESS;
  }

  EFI_STATUS DoGetPosition(uint64_t* position) {
    *position = position_;
    return node().is_directory ? EFI_UNSUPPORTED : EFI_SUCCESS;
  }

  EFI_STATUS DoSetPosition(uint64_t position) {
    // A directory can only be rewound to its first entry.
    if (node().is_directory && position != 0) return EFI_UNSUPPORTED;
    position_ = position == kEndOfFile ? node().contents.size() : position;
    return EFI_SUCCESS;
  }

  EFI_STATUS DoGetInfo(const EFI_GUID* type, size_t* size, void* buffer) {
    if (*type == EFI_FILE_INFO::kGuid) return CopyOut(Describe(node()), size, buffer);
    if (*type == EFI_FILE_SYSTEM_INFO::kGuid) return CopyOut(Describe(volume_), size, buffer);
    return EFI_UNSUPPORTED;
  }

  // Changes a file's size, and its name within its directory.
  EFI_STATUS DoSetInfo(const EFI_GUID* type, size_t size, const void* buffer) {
    RETURN_IF_ERROR(Enter(Call::kSetFileInfo));
    if (*type != EFI_FILE_INFO::kGuid || node().is_directory) return EFI_UNSUPPORTED;
    ByteReader in({static_cast<const uint8_t*>(buffer), size});
    const auto info = in.Read<EFI_FILE_INFO>();
    const Path path = Resolve(Parent(key_), in.Utf16z());
    // Covers both reads above, before anything changes.
    if (!in.Ok()) return EFI_BAD_BUFFER_SIZE;
    // A new name that differs only in case has the same key and is allowed.
    if (Key(path) != key_ && volume_.nodes.contains(Key(path))) return EFI_ACCESS_DENIED;
    // Done before the node is taken out, so a refusal leaves the file in place.
    RETURN_IF_ERROR(Resize(info.FileSize));
    // The old node must go first: with an unchanged key, MakeNode would return it and keep the old
    // spelling.
    Bytes contents = std::move(volume_.nodes.extract(key_).mapped().contents);
    MakeNode(volume_, path, false).contents = std::move(contents);
    // This handle follows the renamed file. Others still hold the old key, and Thunk refuses them
    // if it has changed.
    key_ = Key(path);
    return EFI_SUCCESS;
  }

  FileSystem& volume_;
  Path key_;
  bool writable_;
  uint64_t position_ = 0;
};

// The caller owns the new handle and frees it through Close.
EFI_STATUS OpenVolume(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL* self, EFI_FILE_PROTOCOL** root) {
  RETURN_IF_ERROR(Enter(Call::kOpenVolume));
  auto& volume = *static_cast<FileSystem*>(self);
  if (!volume.disk->media.MediaPresent) return EFI_NO_MEDIA;
  *root = new OpenFile(volume, {}, true);
  return EFI_SUCCESS;
}

// On a disk of 4 blocks, 1024 bytes at block 2 fit, but at block 3 they do not.
EFI_STATUS CheckBlocks(const Disk& disk, EFI_LBA lba, size_t size) {
  if (!disk.media.MediaPresent) return EFI_NO_MEDIA;
  if (size % kBlockSize != 0) return EFI_BAD_BUFFER_SIZE;
  const bool fits = RangeFits(lba, size / kBlockSize, disk.contents.size() / kBlockSize);
  return fits ? EFI_SUCCESS : EFI_INVALID_PARAMETER;
}

}  // namespace

Disk& AddDisk(ByteView device_path, Bytes contents, bool removable) {
  using Self = EFI_BLOCK_IO_PROTOCOL;
  // A list never moves its elements, so the published pointers and references to a disk stay valid
  // as more are added.
  Disk& disk = Instance<std::list<Disk>>().emplace_back();
  disk.contents = std::move(contents);
  // Rounds up to whole blocks and to at least one: 0 bytes become 512 and 513 become 1024.
  // LastBlock below would wrap on an empty disk.
  disk.contents.resize(AlignUp(std::max<size_t>(disk.contents.size(), 1), kBlockSize));
  disk.media.RemovableMedia = removable;
  disk.media.MediaPresent = true;
  disk.media.BlockSize = kBlockSize;
  disk.media.LastBlock = disk.contents.size() / kBlockSize - 1;
  disk.Media = &disk.media;
  disk.Reset = [](Self*, bool) { return EFI_SUCCESS; };
  disk.FlushBlocks = [](Self*) { return EFI_SUCCESS; };
  disk.ReadBlocks = [](Self* self, uint32_t, EFI_LBA lba, size_t size, void* buffer) {
    const Disk& source = *static_cast<Disk*>(self);
    RETURN_IF_ERROR(Enter(Call::kReadBlocks));
    RETURN_IF_ERROR(CheckBlocks(source, lba, size));
    std::memcpy(buffer, source.contents.data() + lba * kBlockSize, size);
    return EFI_SUCCESS;
  };
  disk.WriteBlocks = [](Self* self, uint32_t, EFI_LBA lba, size_t size, const void* buffer) {
    Disk& target = *static_cast<Disk*>(self);
    RETURN_IF_ERROR(Enter(Call::kWriteBlocks));
    RETURN_IF_ERROR(CheckBlocks(target, lba, size));
    if (target.media.ReadOnly) return EFI_WRITE_PROTECTED;
    std::memcpy(target.contents.data() + lba * kBlockSize, buffer, size);
    return EFI_SUCCESS;
  };
  // Publishes the base pointer, which the callbacks above cast back to Disk.
  disk.handle = Publish(AddDevice(ToBytes(device_path)), Self::kGuid, static_cast<Self*>(&disk));
  return disk;
}

// Replaces the contents of an existing file, and bypasses planned failures.
FileSystem& FileSystem::AddFile(std::u16string_view path, ByteView contents) {
  MakeNode(*this, Resolve({}, path), false).contents = ToBytes(contents);
  return *this;
}

FileSystem& FileSystem::AddDirectory(std::u16string_view path) {
  MakeNode(*this, Resolve({}, path), true);
  return *this;
}

// Null for a missing path or a directory. The pointer is good until the node is deleted or
// renamed.
const Bytes* FileSystem::File(std::u16string_view path) const {
  const auto found = nodes.find(Key(Resolve({}, path)));
  return found == nodes.end() || found->second.is_directory ? nullptr : &found->second.contents;
}

FileSystem& AddFileSystem(ByteView device_path, bool removable) {
  using Protocol = EFI_SIMPLE_FILE_SYSTEM_PROTOCOL;
  // The root node has to exist from the start, or Thunk would refuse each call on the handle from
  // OpenVolume.
  FileSystem& volume = Instance<std::list<FileSystem>>().emplace_back().AddDirectory(u"");
  volume.OpenVolume = OpenVolume;
  volume.disk = &AddDisk(device_path, {}, removable);
  // Uses the disk's handle, so both protocols are found on one device.
  volume.handle = Publish(volume.disk->handle, Protocol::kGuid, static_cast<Protocol*>(&volume));
  return volume;
}

// The node's two bytes are the port and interface 0.
FileSystem& AddUsbStick(uint8_t port) {
  return AddFileSystem(
      DevicePathAppendNode(PciPath(kUsbController), NodeKind::kUsb, Bytes{port, 0}),
      /*removable=*/true);
}

}  // namespace fake
