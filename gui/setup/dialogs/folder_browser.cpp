/*
 * Keeps a folder's path together with its listing and turns both into rows for a file list.
 * Opening a folder stores the path and reads the entries, and choosing a row either opens another
 * folder the same way or gives a file's full path. Rows are numbered by their place in the
 * listing, so a row number is good only until the next refresh. Names are altered only for
 * display.
 */
#include "gui/setup/dialogs/folder_browser.h"

#include "engine/core/lib/print.h"
#include "gui/toolkit/text/font_table.h"

namespace {

constexpr char16_t kNotShown = u'?';
constexpr char16_t kFirstHighSurrogate = 0xD800;
constexpr char16_t kFirstLowSurrogate = 0xDC00;
constexpr char16_t kLastLowSurrogate = 0xDFFF;
constexpr char32_t kFirstSupplementary = 0x10000;

// The one or two units of the character that starts there.
std::u16string_view CharacterAt(std::u16string_view text, size_t at) {
  // Half a pair, or a pair cut off by the end of the text, counts as a character of one unit, so
  // the caller always moves forward.
  const bool pair = at + 1 < text.size() && text[at] >= kFirstHighSurrogate &&
                    text[at] < kFirstLowSurrogate && text[at + 1] >= kFirstLowSurrogate &&
                    text[at + 1] <= kLastLowSurrogate;
  return text.substr(at, pair ? 2 : 1);
}

char32_t CodePoint(std::u16string_view character) {
  if (character.size() == 1) return character[0];
  // Each surrogate carries ten bits: D83D DE00 gives 10000 + (3D << 10) + 200 = 1F600, all in
  // hexadecimal.
  return kFirstSupplementary + ((char32_t{character[0]} - kFirstHighSurrogate) << 10) +
         (char32_t{character[1]} - kFirstLowSurrogate);
}

}  // namespace

std::u16string FolderBrowser::Shown(std::u16string_view name) {
  const kit::Typeface* typeface = GuiFindTypeface();
  if (!typeface) return std::u16string(name);
  std::u16string shown;
  for (size_t at = 0; at < name.size();) {
    const std::u16string_view character = CharacterAt(name, at);
    if (typeface->HasCharacter(CodePoint(character))) {
      shown.append(character);
    } else {
      // One mark for a whole character, so a missing surrogate pair shows as a single '?'.
      shown.push_back(kNotShown);
    }
    at += character.size();
  }
  return shown;
}

namespace {

std::u16string RowOf(const UsbDirEntry& entry) {
  const EFI_TIME& t = entry.modified;
  const std::u16string time =
      LibFormat(u"%02d/%02d/%d %02d:%02d", t.Month, t.Day, t.Year, t.Hour, t.Minute);
  const std::u16string name = FolderBrowser::Shown(entry.name);
  // Both forms fill 15 places between time and name gap, 10 + 5 for a folder and 5 + 10 for a
  // file, which keeps the names in line.
  return entry.is_directory ? LibFormat(u"%s          <DIR>        %s", time, name)
                            : LibFormat(u"%s     %10ld        %s", time, entry.size, name);
}

// The root is its own parent.
std::u16string ParentOf(const std::u16string& folder) {
  // Starts before the closing backslash: "\A\B\" gives "\A\". For "\" the subtraction wraps round,
  // the search covers the whole string, and the root comes back.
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
  // A refusal keeps the former folder and its rows.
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
  // The new path is complete before Open replaces the entries; `entry` must not be used after
  // that.
  Open(entry.name == u".." ? ParentOf(folder_) : folder_ + entry.name + u'\\');
  return std::nullopt;
}
