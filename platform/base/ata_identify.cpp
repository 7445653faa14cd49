#include "platform/base/ata_identify.h"

#include <algorithm>
#include <cstring>

namespace {

// A number that takes several words, the least significant first.
template <typename Number>
Number NumberAt(const uint16_t* words) {
  Number number;
  std::memcpy(&number, words, sizeof number);
  return number;
}

}  // namespace

// Texts have their first character in the high byte of each word.
std::string AtaIdentify::Model() const {
  std::string model;
  for (size_t i = 0; i < kModelLength; ++i) {
    const char c = static_cast<char>(words[kModel + i / 2] >> (i % 2 ? 0 : 8));
    if (c == '\0') break;
    model.push_back(c);
  }
  model.erase(model.find_last_not_of(' ') + 1);
  return model;
}

void AtaIdentify::SetModel(std::string_view model) {
  const auto at = [model](size_t i) -> uint8_t { return i < model.size() ? model[i] : ' '; };
  for (size_t i = 0; i < kModelLength; i += 2) words[kModel + i / 2] = at(i) << 8 | at(i + 1);
}

uint64_t AtaIdentify::Capacity() const {
  if (!(words[kCommandSets] & kLba48)) {
    return uint64_t{NumberAt<uint32_t>(&words[kSectors28])} * kUsualSectorSize;
  }
  const uint16_t format = words[kSectorFormat];
  const bool long_sectors = (format & kValidityMask) == kValid && (format & kLongSectors);
  const uint64_t sector_size =
      long_sectors ? uint64_t{2} * NumberAt<uint32_t>(&words[kWordsPerSector]) : kUsualSectorSize;
  return NumberAt<uint64_t>(&words[kSectors48]) * sector_size;
}

void AtaIdentify::SetSectorCount(uint64_t sectors) {
  constexpr uint64_t kMostSectors28 = 0x0FFFFFFF;
  const auto short_count = static_cast<uint32_t>(std::min(sectors, kMostSectors28));
  std::memcpy(&words[kSectors28], &short_count, sizeof short_count);
  std::memcpy(&words[kSectors48], &sectors, sizeof sectors);
  words[kCommandSets] |= kValid | kLba48;
}
