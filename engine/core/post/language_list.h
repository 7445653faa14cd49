// The languages that the platform offers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct LanguageRecord {
  std::string code;
  std::u16string wide_code;
  std::u16string name;   // As the language calls itself.
  uint16_t name_id = 0;  // That name in the engine's string package.
};

// Builds the list from PlatformLangCodes.
void LanguageBuildList();
