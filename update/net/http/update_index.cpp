#include "update/net/http/update_index.h"

#include "platform/base/text.h"
#include "update/net/http/text_scan.h"

namespace {

constexpr size_t kMostEntries = 20;
constexpr uint64_t kFirstYear = 2000;
constexpr std::string_view kVersionTag = "<version>";

// The value runs to the end of its line, which must come.
std::optional<std::string_view> ReadValue(std::string_view text) {
  const size_t end = text.find('\n');
  if (end == std::string_view::npos) return std::nullopt;
  std::string_view value = text.substr(0, end);
  if (value.ends_with('\r')) value.remove_suffix(1);
  SkipAnyOf(value, " \t");
  return value;
}

void GetDate(std::string_view value, IDX_DATA& entry) {
  const uint64_t day = TakeDecimal(value).value_or(0);
  if (!SkipPast(value, "/")) return;
  entry.Day = static_cast<uint8_t>(day);
  const uint64_t month = TakeDecimal(value).value_or(0);
  if (!SkipPast(value, "/")) return;
  entry.Month = static_cast<uint8_t>(month);
  entry.Year = static_cast<uint8_t>(TakeDecimal(value).value_or(0) - kFirstYear);
}

void GetPath(std::string_view value, IDX_DATA& entry) {
  const char separator = value.find('\\') != std::string_view::npos ? '\\' : '/';
  const size_t first = value.find(separator);
  if (first == std::string_view::npos) return;
  const size_t last = value.rfind(separator);
  entry.ROMPath = Widen(value.substr(first, last - first));
  entry.Name = Widen(value.substr(last + 1));
}

// `text` runs from behind a version tag to the next one, so that no entry borrows another's path.
std::optional<IDX_DATA> ReadEntry(std::string_view text) {
  auto version = ReadValue(text);
  const auto date = SkipPast(text, "<release-date>") ? ReadValue(text) : std::nullopt;
  const auto path = SkipPast(text, "<path>") ? ReadValue(text) : std::nullopt;
  if (!version || !date || !path) return std::nullopt;
  IDX_DATA entry{.Version = TakeDecimal(*version).value_or(0)};
  GetDate(*date, entry);
  GetPath(*path, entry);
  return entry;
}

}  // namespace

UpdateIndex AnalyzeIdx(std::string_view text) {
  UpdateIndex index;
  std::vector<IDX_DATA>& entries = index.entries;
  while (entries.size() < kMostEntries && SkipPast(text, kVersionTag)) {
    std::optional<IDX_DATA> entry = ReadEntry(text.substr(0, text.find(kVersionTag)));
    if (!entry) {
      index.damaged = true;
      break;
    }
    const bool is_newest = entries.empty() || entry->Version >= entries.front().Version;
    entries.insert(is_newest ? entries.begin() : entries.end(), std::move(*entry));
  }
  return index;
}
