#include "update/net/http/update_index.h"

#include <algorithm>

#include "platform/base/text.h"
#include "update/net/http/text_scan.h"

namespace {

constexpr uint64_t kFirstYear = 2000;
constexpr std::string_view kVersionTag = "<version>";
constexpr std::string_view kBlanks = " \t";

// A NUL or another control character has no place in a line of text, and would cut or garble the
// trace that names the value.
bool IsText(std::string_view value) {
  return std::ranges::none_of(value, [](unsigned char c) { return c < ' ' && c != '\t'; });
}

// The value runs to the end of its line, which must come.
std::optional<std::string_view> ReadValue(std::string_view text) {
  const size_t end = text.find('\n');
  if (end == std::string_view::npos) return std::nullopt;
  std::string_view value = text.substr(0, end);
  if (value.ends_with('\r')) value.remove_suffix(1);
  SkipAnyOf(value, kBlanks);
  if (!IsText(value)) return std::nullopt;
  return value;
}

// One to four digits, and nothing but blanks behind them. A longer number is no release of this
// board, and reading it as another would hide the entry.
std::optional<uint64_t> GetVersion(std::string_view value) {
  const size_t digits = std::min(value.find_first_not_of("0123456789"), value.size());
  if (digits == 0 || digits > kLongestVersion) return std::nullopt;
  const std::optional<uint64_t> version = TakeDecimal(value);
  SkipAnyOf(value, kBlanks);
  if (!value.empty()) return std::nullopt;
  return version;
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
  const auto value = ReadValue(text);
  const auto version = value ? GetVersion(*value) : std::nullopt;
  const auto date = SkipPast(text, "<release-date>") ? ReadValue(text) : std::nullopt;
  const auto path = SkipPast(text, "<path>") ? ReadValue(text) : std::nullopt;
  if (!version || !date || !path) return std::nullopt;
  IDX_DATA entry{.Version = *version};
  GetDate(*date, entry);
  GetPath(*path, entry);
  return entry;
}

}  // namespace

// Every entry is read, however many there are: the newest may come last. What bounds them is the
// length of the text, which the receiver bounds.
UpdateIndex AnalyzeIdx(std::string_view text) {
  UpdateIndex index;
  std::vector<IDX_DATA>& entries = index.entries;
  while (SkipPast(text, kVersionTag)) {
    std::optional<IDX_DATA> entry = ReadEntry(text.substr(0, text.find(kVersionTag)));
    if (!entry) {
      index.damaged = true;
      break;
    }
    entries.push_back(std::move(*entry));
  }
  if (entries.empty()) return index;
  // Of equal versions, the one listed last is taken.
  auto newest = entries.begin();
  for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
    if (entry->Version >= newest->Version) newest = entry;
  }
  std::rotate(entries.begin(), newest, std::next(newest));
  return index;
}
