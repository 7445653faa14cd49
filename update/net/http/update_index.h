// The update server's list of releases. Each entry is three tagged lines:
//
//   <version> 1900
//   <release-date> 05/11/2026
//   <path> \pub\VORN\mb\K1900.zip
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct IDX_DATA {
  std::u16string Name;  // Empty when the entry's path has no separator.
  uint64_t Version = 0;
  uint16_t Year = 0;  // Since 2000.
  uint8_t Month = 0;
  uint8_t Day = 0;
  std::u16string ROMPath;  // The folder, without its last separator.
};

struct UpdateIndex {
  // The complete entries, twenty at most. The one with the highest version comes first.
  std::vector<IDX_DATA> entries;
  // An incomplete entry ended the reading, so a newer release may have been missed.
  bool damaged = false;
};

UpdateIndex AnalyzeIdx(std::string_view text);
