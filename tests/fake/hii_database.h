// The contents of the fake HII database, shared by the protocols that stand on it.
#pragma once

#include "tests/fake/hii.h"

namespace fake {

struct LanguageStrings {
  std::string languages;  // The primary one first.
  StringTable strings;

  std::string_view Primary() const {
    return std::string_view(languages).substr(0, languages.find(';'));
  }
};

struct RegisteredList {
  EFI_GUID guid = {};
  EFI_HANDLE driver = nullptr;
  std::vector<Bytes> packages;  // As they were given: changed strings are not exported.
  std::vector<LanguageStrings> languages;
};

std::map<EFI_HII_HANDLE, RegisteredList>& RegisteredLists();
RegisteredList* FindList(EFI_HII_HANDLE handle);

LanguageStrings ParseStringPackage(ByteView package);

}  // namespace fake
