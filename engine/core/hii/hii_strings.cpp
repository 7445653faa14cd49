#include "engine/core/hii/hii_strings.h"

#include "engine/core/hii/hii_protocols.h"
#include "platform/base/bytes.h"

namespace {

// Asked directly when a string is in none of the languages that the matching tries.
constexpr const char* kLastResortLanguages[] = {"DEFAULT_LANGUAGE_CODE", kDefaultLanguage};

// Enough for most strings and language lists to need only one call.
constexpr size_t kFirstGuessLength = 128;

EFI_HII_HANDLE Resolve(EFI_HII_HANDLE package) {
  return package == kEnginePackage ? EngineHii().EngineHiiHandle : package;
}

// Calls `fetch(size in bytes, buffer)` until the buffer is large enough for its terminated text.
template <typename Text, typename Fetch>
std::optional<Text> FetchText(Fetch fetch) {
  Text text(kFirstGuessLength, 0);
  size_t size = AsBytes(text).size();
  EFI_STATUS status = fetch(&size, text.data());
  if (status == EFI_BUFFER_TOO_SMALL && TryResize(text, size / sizeof text[0] + 1)) {
    status = fetch(&size, text.data());
  }
  if (EFI_ERROR(status)) return std::nullopt;
  return Text(text.c_str());
}

EFI_STATUS GetString(EFI_HII_HANDLE package, StringId id, const std::string& language, size_t* size,
                     char16_t* buffer) {
  return EngineHii().EngineHiiString->GetString(EngineHii().EngineHiiString, language.c_str(),
                                                Resolve(package), id, buffer, size, nullptr);
}

// Returns the string's id, which is a new one when `id` is 0.
StringId PutString(EFI_HII_HANDLE package, StringId id, const std::string& language,
                   const std::u16string& text) {
  const EFI_STATUS status =
      id == 0
          ? EngineHii().EngineHiiString->NewString(EngineHii().EngineHiiString, Resolve(package),
                                                   &id, language.c_str(), nullptr, text.c_str(),
                                                   nullptr)
          : EngineHii().EngineHiiString->SetString(EngineHii().EngineHiiString, Resolve(package),
                                                   id, language.c_str(), text.c_str(), nullptr);
  return EFI_ERROR(status) ? kInvalidStringId : id;
}

EFI_STATUS GetStringAmong(const std::optional<std::string>& languages, EFI_HII_HANDLE package,
                          StringId id, std::string_view language, size_t* size, char16_t* buffer) {
  if (!languages) return EFI_NOT_FOUND;
  const std::optional<std::string> best = LibGetBestLanguage(
      *languages, {language, LibGetPlatformLang(), kDefaultLanguage, *languages});
  if (!best) return EFI_NOT_FOUND;

  EFI_STATUS status = GetString(package, id, *best, size, buffer);
  for (const std::string_view other : SplitLanguageList(*languages)) {
    if (status != EFI_INVALID_LANGUAGE) break;
    status = GetString(package, id, std::string(other), size, buffer);
  }
  return status;
}

}  // namespace

std::optional<std::string> LibHiiGetLanguages(EFI_HII_HANDLE package) {
  if (!Resolve(package) || EFI_ERROR(HiiLocateProtocols())) return std::nullopt;
  return FetchText<std::string>([&](size_t* size, char* buffer) {
    return EngineHii().EngineHiiString->GetLanguages(EngineHii().EngineHiiString, Resolve(package),
                                                     buffer, size);
  });
}

EFI_STATUS LibHiiGetStringInLang(EFI_HII_HANDLE package, StringId id, std::string_view language,
                                 size_t* size, char16_t* buffer) {
  return GetStringAmong(LibHiiGetLanguages(package), package, id, language, size, buffer);
}

EFI_STATUS LibHiiGetString(EFI_HII_HANDLE package, StringId id, size_t* size, char16_t* buffer) {
  return LibHiiGetStringInLang(package, id, LibGetPlatformLang(/*refresh=*/true), size, buffer);
}

std::optional<std::u16string> HiiGetStringById(EFI_HII_HANDLE package, StringId id,
                                               std::string_view language) {
  if (id == 0 || id == kInvalidStringId || !Resolve(package) || EFI_ERROR(HiiLocateProtocols())) {
    return std::nullopt;
  }
  return HiiGetStringById(package, id, language, LibHiiGetLanguages(package));
}

std::optional<std::u16string> HiiGetStringById(
    EFI_HII_HANDLE package, StringId id, std::string_view language,
    const std::optional<std::string>& package_languages) {
  if (id == 0 || id == kInvalidStringId || !Resolve(package) || EFI_ERROR(HiiLocateProtocols())) {
    return std::nullopt;
  }
  if (language.empty()) language = EnginePlatformLang();
  auto text = FetchText<std::u16string>([&](size_t* size, char16_t* buffer) {
    return GetStringAmong(package_languages, package, id, language, size, buffer);
  });
  for (const char* last_resort : kLastResortLanguages) {
    if (text) break;
    text = FetchText<std::u16string>([&](size_t* size, char16_t* buffer) {
      return GetString(package, id, last_resort, size, buffer);
    });
  }
  return text;
}

std::u16string HiiText(EFI_HII_HANDLE package, StringId id) {
  return HiiGetStringById(package, id).value_or(u"");
}

StringId HiiSetStringForLanguage(EFI_HII_HANDLE package, StringId id, std::string_view language,
                                 std::u16string_view text) {
  const std::optional<std::string> best =
      GetBestLanguage(LibHiiGetLanguages(package).value_or(""), {language});
  return best ? PutString(package, id, *best, std::u16string(text)) : kInvalidStringId;
}

// Every language of the engine's list is served by one of the package's own. The first of those
// makes the id; one that fails after that falls back to the first when the string is read.
StringId HiiNewStringAllLanguages(EFI_HII_HANDLE package, std::u16string_view text) {
  const std::string languages = LibHiiGetLanguages(package).value_or("");
  const std::u16string terminated(text);
  StringId id = 0;
  for (const std::string_view language : SplitLanguageList(languages)) {
    const StringId result = PutString(package, id, std::string(language), terminated);
    if (id == 0) id = result;
    if (id == kInvalidStringId) break;
  }
  return id == 0 ? kInvalidStringId : id;
}

EFI_STATUS HiiGetStringGrow(EFI_HII_HANDLE package, StringId id, std::vector<char16_t>& buffer) {
  size_t size = buffer.size() * sizeof(char16_t);
  const EFI_STATUS status = LibHiiGetString(package, id, &size, buffer.data());
  if (status != EFI_BUFFER_TOO_SMALL) return status;
  if (!TryResize(buffer, (size + 1) / sizeof(char16_t))) return EFI_OUT_OF_RESOURCES;
  return LibHiiGetString(package, id, &size, buffer.data());
}
