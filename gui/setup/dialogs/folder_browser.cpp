#include "gui/setup/dialogs/folder_browser.h"

#include "engine/core/lib/print.h"

namespace {

std::u16string RowOf(const UsbDirEntry& entry) {
  const EFI_TIME& t = entry.modified;
  const std::u16string time =
      LibFormat(u"%02d/%02d/%d %02d:%02d", t.Month, t.Day, t.Year, t.Hour, t.Minute);
  return entry.is_directory ? LibFormat(u"%s          <DIR>        %s", time, entry.name)
                            : LibFormat(u"%s     %10ld        %s", time, entry.size, entry.name);
}

// The root is its own parent.
std::u16string ParentOf(const std::u16string& folder) {
  const size_t separator = folder.rfind(u'\\', folder.size() - 2);
  return separator == folder.npos ? folder : folder.substr(0, separator + 1);
}

}  // namespace

ListRecord FolderBrowser::Rows() const {
  ListRecord rows = {.texts = {}, .selected = static_cast<uint16_t>(chosen_row_)};
  for (const UsbDirEntry& entry : entries_) rows.texts.push_back(RowOf(entry));
  return rows;
}

void FolderBrowser::Open(std::u16string folder) {
  if (folder.size() > kLongestFolder) return;
  folder_ = std::move(folder);
  Refresh();
}

void FolderBrowser::Refresh() {
  entries_ =
      UsbDirListFiles(UsbVolumeList, folder_, pattern_, other_pattern_).value_or(UsbDirList());
  chosen_row_ = 0;
}

std::optional<std::u16string> FolderBrowser::Choose(size_t row) {
  if (row >= entries_.size()) return std::nullopt;
  chosen_row_ = row;
  const UsbDirEntry& entry = entries_[row];
  if (!entry.is_directory) return folder_ + entry.name;
  Open(entry.name == u".." ? ParentOf(folder_) : folder_ + entry.name + u'\\');
  return std::nullopt;
}
