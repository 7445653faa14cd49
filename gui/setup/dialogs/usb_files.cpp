#include "gui/setup/dialogs/usb_files.h"

#include "engine/core/lib/status_code.h"
#include "platform/base/byte_reader.h"
#include "platform/uefi/files.h"

namespace {

constexpr char16_t kFirstPrintable = 0x20;
constexpr char16_t kDelete = 0x7F;
constexpr std::u16string_view kNotInNames = u"\\/:*?\"<>|";

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// A name that a FAT volume can hold. One with a separator, a control character or half a
// character came from a damaged or forged folder, and the folder's path and that name together
// would name another file, or none.
bool IsPlainName(std::u16string_view name, bool is_directory) {
  if (name.empty() || (!is_directory && (name == u"." || name == u".."))) return false;
  for (size_t at = 0; at < name.size(); ++at) {
    const char16_t unit = name[at];
    if (unit < kFirstPrintable || unit == kDelete || kNotInNames.find(unit) != name.npos)
      return false;
    if (IsLowSurrogate(unit)) return false;
    if (IsHighSurrogate(unit) && (at + 1 == name.size() || !IsLowSurrogate(name[++at])))
      return false;
  }
  return true;
}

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
  size_t read = 0;
  size_t forged = 0;
  while (std::optional<UsbDirEntry> entry = ReadEntry(*directory)) {
    if (++read > kMostFolderEntries) {
      StatusCodeDebugPrint(DebugLevel::kWarning,
                           "usb: a folder holds more than %ld entries; the rest are not listed\n",
                           uint64_t{kMostFolderEntries});
      break;
    }
    if (!IsPlainName(entry->name, entry->is_directory)) {
      ++forged;
      continue;
    }
    const std::u16string& name = entry->name;
    const bool wanted = entry->is_directory ? name != u"."
                                            : name.find(pattern) != name.npos ||
                                                  name.find(other_pattern) != name.npos;
    if (wanted) entries.push_back(std::move(*entry));
  }
  if (forged != 0) {
    StatusCodeDebugPrint(DebugLevel::kWarning,
                         "usb: %ld entries whose names no volume holds are not listed\n",
                         uint64_t{forged});
  }
  return entries;
}
