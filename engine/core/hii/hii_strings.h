// HII strings by id, in the platform language or the nearest one that a package has.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/hii/hii_protocols.h"
#include "engine/core/hii/language.h"
#include "platform/uefi/protocols/hii.h"

// Stands for EngineHiiHandle wherever a string routine takes a handle.
inline const EFI_HII_HANDLE kEnginePackage = reinterpret_cast<EFI_HII_HANDLE>(~uintptr_t{0});

// What the routines that return an id give on failure.
inline constexpr StringId kInvalidStringId = 0xFFFF;

// A string in `language` (by default EnginePlatformLang), else in the platform language, else in
// English, else in the package's first language.
std::optional<std::u16string> HiiGetStringById(EFI_HII_HANDLE package, StringId id,
                                               std::string_view language = {});

// The same for a caller that asks for many strings of one package, and has read the package's
// languages (LibHiiGetLanguages) once for all of them.
std::optional<std::u16string> HiiGetStringById(EFI_HII_HANDLE package, StringId id,
                                               std::string_view language,
                                               const std::optional<std::string>& package_languages);

// For display: the string in the current language, empty when there is none.
std::u16string HiiText(EFI_HII_HANDLE package, StringId id);
inline std::u16string EngineText(StringId id) { return HiiText(kEnginePackage, id); }

// Replaces a string in the package's language that `GetBestLanguage` finds for `language`, or adds
// one when `id` is 0. Returns its id.
StringId HiiSetStringForLanguage(EFI_HII_HANDLE package, StringId id, std::string_view language,
                                 std::u16string_view text);

// Adds a text under one new id in every language of the engine's language list.
StringId HiiNewStringAllLanguages(EFI_HII_HANDLE package, std::u16string_view text);

// The ";"-separated languages of a package.
std::optional<std::string> LibHiiGetLanguages(EFI_HII_HANDLE package);

// Fetch a string into the caller's buffer, whose size counts bytes. A buffer that is too small
// gives EFI_BUFFER_TOO_SMALL and the size needed.
EFI_STATUS LibHiiGetString(EFI_HII_HANDLE package, StringId id, size_t* size, char16_t* buffer);
EFI_STATUS LibHiiGetStringInLang(EFI_HII_HANDLE package, StringId id, std::string_view language,
                                 size_t* size, char16_t* buffer);

// The same into a buffer that the caller keeps from call to call, and that grows as needed.
EFI_STATUS HiiGetStringGrow(EFI_HII_HANDLE package, StringId id, std::vector<char16_t>& buffer);
