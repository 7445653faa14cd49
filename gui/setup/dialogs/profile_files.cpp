#include "gui/setup/dialogs/profile_files.h"

#include <algorithm>

#include "platform/base/byte_writer.h"

namespace {

constexpr char16_t kPendingSuffix[] = u".NEW";
constexpr size_t kLongestInfoName = 512 * sizeof(char16_t);

std::u16string_view LastComponent(std::u16string_view path) {
  const size_t separator = path.rfind(u'\\');
  return separator == path.npos ? path : path.substr(separator + 1);
}

FilePtr CreateAfresh(const VolumeList& list, const std::u16string& path) {
  if (FilePtr old = UsbFileOpen(list, path, EFI_FILE_MODE_READ | EFI_FILE_MODE_WRITE)) {
    UsbFileDelete(std::move(old));
  }
  return UsbFileOpen(list, path, kFileModeCreate);
}

// Renames an open file within its folder.
bool Rename(EFI_FILE_PROTOCOL& file, std::u16string_view name, uint64_t size) {
  // The old name follows the record; only the record is kept.
  Bytes old(sizeof(EFI_FILE_INFO) + kLongestInfoName);
  size_t info_size = old.size();
  if (EFI_ERROR(file.GetInfo(&file, &EFI_FILE_INFO::kGuid, &info_size, old.data())) ||
      info_size < sizeof(EFI_FILE_INFO)) {
    return false;
  }
  const EFI_FILE_INFO info =
      LoadAs<EFI_FILE_INFO>(ByteView(old).first(sizeof(EFI_FILE_INFO))).value_or(EFI_FILE_INFO{});
  Bytes renamed = ByteWriter().Append(AsBytes(info)).Utf16z(name).Take();
  EFI_FILE_INFO header = info;
  header.Size = renamed.size();
  header.FileSize = size;
  std::copy_n(AsBytes(header).begin(), sizeof header, renamed.begin());
  return !EFI_ERROR(file.SetInfo(&file, &EFI_FILE_INFO::kGuid, renamed.size(), renamed.data()));
}

}  // namespace

bool ProfileNameIsPlain(std::u16string_view name) {
  return !name.empty() && std::none_of(name.begin(), name.end(), [](char16_t c) {
    return c == u'\\' || c == u'/' || c == u':' || c < u' ';
  });
}

ProfileWrite ProfileReplaceFile(const VolumeList& list, const std::u16string& path,
                                ByteView contents) {
  const std::u16string pending = path + kPendingSuffix;
  FilePtr file = CreateAfresh(list, pending);
  if (!file) return ProfileWrite::kCannotCreate;
  if (!UsbFileWriteAt(*file, contents)) {
    UsbFileDelete(std::move(file));
    return ProfileWrite::kFailed;
  }
  if (FilePtr old = UsbFileOpen(list, path, EFI_FILE_MODE_READ | EFI_FILE_MODE_WRITE)) {
    UsbFileDelete(std::move(old));
  }
  return Rename(*file, LastComponent(path), contents.size()) ? ProfileWrite::kWritten
                                                             : ProfileWrite::kFailed;
}
