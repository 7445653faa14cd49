#include "engine/core/post/language_list.h"

#include <algorithm>

#include "engine/core/hii/hii_strings.h"
#include "engine/core/hii/language.h"
#include "engine/core/post/post_state.h"
#include "platform/base/text.h"
#include "platform/uefi/variables.h"

namespace {

// Every string package starts with the name of its language.
constexpr StringId kLanguageNameId = 1;

std::string ReadGlobalText(const char16_t* name) {
  const Bytes value = ReadVariable(name, kGlobalVariableGuid).value_or(Bytes());
  return {value.begin(), std::ranges::find(value, 0)};
}

std::string OfferedLanguages() {
  for (const char16_t* variable : {u"PlatformLangCodes", u"PlatformLang"}) {
    std::string codes = ReadGlobalText(variable);
    if (!SplitLanguageList(codes).empty()) return codes;
  }
  return kDefaultLanguage;
}

}  // namespace

void LanguageBuildList() {
  const std::string offered = OfferedLanguages();
  const std::vector<std::string_view> codes = SplitLanguageList(offered);
  if (std::ranges::equal(codes, EnginePost().LanguageList, {}, {}, &LanguageRecord::code)) return;

  EnginePost().LanguageList.clear();
  for (const std::string_view code : codes)
    EnginePost().LanguageList.push_back({.code = std::string(code), .wide_code = Widen(code)});
}

const std::u16string& LanguageName(LanguageRecord& language) {
  if (language.name) return *language.name;
  // The package's languages are read once for all the names.
  const std::optional<std::string> own = LibHiiGetLanguages(kEnginePackage);
  const auto read = [&own](LanguageRecord& record) {
    if (!record.name) {
      record.name = HiiGetStringById(kEnginePackage, kLanguageNameId, record.code, own)
                        .value_or(record.wide_code);
    }
  };
  for (LanguageRecord& listed : EnginePost().LanguageList) read(listed);
  read(language);
  return *language.name;
}

uint16_t LanguageNameId(LanguageRecord& language) {
  // A new string goes into every language of the list, which is complete by now.
  if (language.name_id == 0)
    language.name_id = HiiNewStringAllLanguages(kEnginePackage, LanguageName(language));
  return language.name_id;
}
