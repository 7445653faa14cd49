// The languages that the platform offers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct LanguageRecord {
  std::string code;
  std::u16string wide_code;
  std::optional<std::u16string> name;  // As the language calls itself; read by LanguageName.
  uint16_t name_id = 0;  // That name in the engine's string package; 0 until it is first asked for.
};

// Builds the list from PlatformLangCodes.
void LanguageBuildList();

// The language's name as it calls itself. Reading the names costs a call to the HII database per
// language, so the list's names are read together when the first of them is asked for: a boot
// that shows no language never reads them.
const std::u16string& LanguageName(LanguageRecord& language);

// The id of the language's name in the engine's string package. Adding a string in every language
// costs a call to the HII database per language, so the names are added at their first use, which
// most starts of the machine never come to.
uint16_t LanguageNameId(LanguageRecord& language);
