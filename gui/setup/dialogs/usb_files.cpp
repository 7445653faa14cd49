#include "gui/setup/dialogs/usb_files.h"

#include "platform/base/byte_reader.h"
#include "platform/uefi/files.h"

namespace {

// Nothing at the end of the folder, and after an error.
std::optional<UsbDirEntry> ReadEntry(EFI_FILE_PROTOCOL& folder) {
  const Bytes record = ReadFileRecord(
      [&](size_t* size, void* buffer) { return folder.Read(&folder, size, buffer); });
  ByteReader in(record);
  const auto info = in.Read<EFI_FILE_INFO>();
  UsbDirEntry entry = {.name = in.Utf16z(),
                       .is_directory = (info.Attribute & EFI_FILE_DIRECTORY) != 0,
                       .modified = info.ModificationTime};
  if (!in.Ok()) return std::nullopt;
  if (!entry.is_directory) entry.size = info.FileSize;
  return entry;
}

}  // namespace

FilePtr UsbFileOpen(const VolumeList& list, std::u16string_view path, uint64_t mode) {
  const size_t index = UsbVolumeIndexFromPath(path);
  const size_t start = path.find(u'\\');
  if (index >= list.volumes.size() || start == path.npos) return nullptr;
  const FilePtr root = OpenVolumeRoot(list.volumes[index].handle);
  const std::u16string name(path.substr(start));
  EFI_FILE_PROTOCOL* file = nullptr;
  if (!root || EFI_ERROR(root->Open(root.get(), &file, name.c_str(), mode, 0))) return nullptr;
  return FilePtr(file);
}

std::optional<Bytes> UsbFileReadAll(EFI_FILE_PROTOCOL& file) {
  const std::optional<EFI_FILE_INFO> info = GetFileInfo<EFI_FILE_INFO>(file);
  Bytes contents;
  if (!info || info->FileSize == 0 || !TryResize(contents, info->FileSize)) return std::nullopt;
  size_t size = contents.size();
  if (EFI_ERROR(file.SetPosition(&file, 0)) ||
      EFI_ERROR(file.Read(&file, &size, contents.data())) || size != contents.size()) {
    return std::nullopt;
  }
  return contents;
}

bool UsbFileWriteAt(EFI_FILE_PROTOCOL& file, ByteView contents) {
  size_t size = contents.size();
  return size != 0 && !EFI_ERROR(file.SetPosition(&file, 0)) &&
         !EFI_ERROR(file.Write(&file, &size, contents.data())) && size == contents.size() &&
         !EFI_ERROR(file.Flush(&file));
}

void UsbFileDelete(FilePtr file) {
  // Deleting closes it.
  if (EFI_FILE_PROTOCOL* open = file.release()) open->Delete(open);
}

std::optional<UsbDirList> UsbDirListFiles(const VolumeList& list, std::u16string_view folder,
                                          std::u16string_view pattern,
                                          std::u16string_view other_pattern) {
  const FilePtr directory = UsbFileOpen(list, folder, EFI_FILE_MODE_READ);
  if (!directory) return std::nullopt;
  UsbDirList entries;
  while (std::optional<UsbDirEntry> entry = ReadEntry(*directory)) {
    const std::u16string& name = entry->name;
    const bool wanted = entry->is_directory ? name != u"."
                                            : name.find(pattern) != name.npos ||
                                                  name.find(other_pattern) != name.npos;
    if (wanted) entries.push_back(std::move(*entry));
  }
  return entries;
}
