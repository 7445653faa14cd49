// The folder that a file list shows, on one of the volumes of `UsbVolumeList`.
#pragma once

#include <string>
#include <string_view>

#include "gui/setup/dialogs/usb_files.h"
#include "gui/setup/tree/item.h"

class FolderBrowser {
 public:
  static constexpr size_t kLongestFolder = 349;

  // Files are listed when their names contain one of these literals.
  FolderBrowser(std::u16string_view pattern, std::u16string_view other_pattern)
      : pattern_(pattern), other_pattern_(other_pattern) {}

  // Ends with a backslash.
  const std::u16string& Folder() const { return folder_; }
  // As the lists' typeface draws it: a character that it lacks shows as '?', never as the empty
  // box of a missing glyph. Names stay as they are for opening files.
  static std::u16string Shown(std::u16string_view name);
  std::u16string ShownFolder() const { return Shown(folder_); }
  // Time, size and name, in columns for the monospace font.
  ListRecord Rows() const;

  // A folder that does not open is shown empty; one whose path is too long is refused.
  void Open(std::u16string folder);
  void Refresh();

  // Acts on a row: goes into a folder or out of this one, or gives the path of a file.
  std::optional<std::u16string> Choose(size_t row);

 private:
  std::u16string_view pattern_;
  std::u16string_view other_pattern_;
  std::u16string folder_;
  UsbDirList entries_;
  size_t chosen_row_ = 0;
};
