#include "engine/core/hii/language.h"

#include <algorithm>

#include "engine/core/hii/hii_protocols.h"
#include "platform/uefi/variables.h"

namespace {

// A longer code is cut; no real one comes near.
constexpr size_t kMaxEngineLanguageLength = 39;

std::string ReadPlatformLang() {
  const Bytes value = ReadVariable(u"PlatformLang", kGlobalVariableGuid).value_or(Bytes());
  const std::string code(value.begin(), std::find(value.begin(), value.end(), 0));
  return code.empty() ? kDefaultLanguage : code;
}

std::optional<std::string_view> FindNearest(std::string_view supported,
                                            std::string_view candidate) {
  candidate = candidate.substr(0, candidate.find(';'));
  if (candidate.empty()) return std::nullopt;
  const std::string_view primary = candidate.substr(0, candidate.find('-'));

  std::optional<std::string_view> related;
  for (const std::string_view entry : SplitLanguageList(supported)) {
    if (entry.starts_with(candidate)) return entry;
    if (entry.substr(0, entry.find('-')) == primary) related = entry;
  }
  return related;
}

}  // namespace

std::string& EnginePlatformLang() {
  if (EngineHii().engine_language.empty()) {
    EngineHii().engine_language = ReadPlatformLang().substr(0, kMaxEngineLanguageLength);
  }
  return EngineHii().engine_language;
}

const std::string& LibGetPlatformLang(bool refresh) {
  if (refresh || EngineHii().LibPlatformLang.empty())
    EngineHii().LibPlatformLang = ReadPlatformLang();
  return EngineHii().LibPlatformLang;
}

std::optional<std::string> LibGetBestLanguage(std::string_view supported,
                                              std::initializer_list<std::string_view> candidates) {
  for (const std::string_view candidate : candidates) {
    if (const auto entry = FindNearest(supported, candidate)) return std::string(*entry);
  }
  return std::nullopt;
}

std::optional<std::string> GetBestLanguage(std::string_view supported,
                                           std::initializer_list<std::string_view> candidates) {
  const std::vector<std::string_view> entries = SplitLanguageList(supported);
  for (const std::string_view candidate : candidates) {
    std::string_view tag = candidate.substr(0, candidate.find(';'));
    while (!tag.empty()) {
      if (std::ranges::find(entries, tag) != entries.end()) return std::string(tag);
      const size_t last_subtag = tag.rfind('-');
      tag = last_subtag == std::string_view::npos ? std::string_view() : tag.substr(0, last_subtag);
    }
  }
  return std::nullopt;
}

std::vector<std::string_view> SplitLanguageList(std::string_view list) {
  std::vector<std::string_view> entries;
  while (!list.empty()) {
    const std::string_view entry = list.substr(0, list.find(';'));
    if (!entry.empty()) entries.push_back(entry);
    list.remove_prefix(std::min(entry.size() + 1, list.size()));
  }
  return entries;
}
