// The update server's list of releases. Each entry is three tagged lines:
//
//   <version> 1900
//   <release-date> 05/11/2026
//   <path> \pub\VORN\mb\K1900.zip
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The longest index that is read: a list that does not fit cannot be read whole, and a part of it
// proves nothing about the newest release.
inline constexpr size_t kLongestIndex = 1 << 20;
// A release is numbered by the two parts of its version, two digits each.
inline constexpr size_t kLongestVersion = 4;

struct IDX_DATA {
  std::u16string Name;  // Empty when the entry's path has no separator.
  uint64_t Version = 0;
  uint16_t Year = 0;  // Since 2000.
  uint8_t Month = 0;
  uint8_t Day = 0;
  std::u16string ROMPath;  // The folder, without its last separator.
};

struct UpdateIndex {
  // The complete entries, in the order of the list, but for the one with the highest version,
  // which comes first.
  std::vector<IDX_DATA> entries;
  // A damaged entry ended the reading, so a newer release may have been missed: one that is not
  // whole, a version that is no number of up to four digits, or a value with a control character.
  bool damaged = false;
};

UpdateIndex AnalyzeIdx(std::string_view text);
