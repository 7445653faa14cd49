// The languages that the platform offers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct LanguageRecord {
  std::string code;
  std::u16string wide_code;
  std::u16string name;   // As the language calls itself.
  uint16_t name_id = 0;  // That name in the engine's string package; 0 until it is first asked for.
};

// Builds the list from PlatformLangCodes.
void LanguageBuildList();

// The id of the language's name in the engine's string package. Adding a string in every language
// costs a call to the HII database per language, so the names are added at their first use, which
// most starts of the machine never come to.
uint16_t LanguageNameId(LanguageRecord& language);
