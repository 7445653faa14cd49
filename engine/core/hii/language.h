// Language codes: the current one, and the choice among those that a package offers.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr char kDefaultLanguage[] = "en-US";

// The language in which strings are shown. It is taken from PlatformLang on first use; after that
// only the front end changes it, by assigning to it.
std::string& EnginePlatformLang();

// PlatformLang, or English when there is none. The variable is read once, and again on `refresh`.
const std::string& LibGetPlatformLang(bool refresh = false);

// The entry of the ";"-separated `supported` list that suits the earliest candidate. An entry that
// starts with the whole candidate is preferred to one that shares only its primary tag.
std::optional<std::string> LibGetBestLanguage(std::string_view supported,
                                              std::initializer_list<std::string_view> candidates);

// The same choice as RFC 4646 tags are matched: the entry that equals the earliest candidate, or
// failing that the candidate without its last subtag, and so on. "en-US" takes "en" but never
// "en-GB". A string is put only into a language that the package really has.
std::optional<std::string> GetBestLanguage(std::string_view supported,
                                           std::initializer_list<std::string_view> candidates);

// The non-empty entries of a ";"-separated list.
std::vector<std::string_view> SplitLanguageList(std::string_view list);
