#include "board/forms/labels.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "platform/base/text.h"
#include "platform/uefi/handles.h"

namespace board {
namespace {

constexpr size_t kLongestLabel = 80;

// A text of the string package in one language, or nothing when it has none there.
std::u16string StringIn(EFI_HII_STRING_PROTOCOL& strings, EFI_HII_HANDLE handle, StringId id,
                        const std::string& language) {
  char16_t text[kLongestLabel + 1] = {};
  size_t size = sizeof text;
  if (EFI_ERROR(strings.GetString(&strings, language.c_str(), handle, id, text, &size, nullptr))) {
    return {};
  }
  return text;
}

}  // namespace

std::vector<std::string> Labels::Languages() const {
  auto* strings = LocateProtocol<EFI_HII_STRING_PROTOCOL>();
  if (!strings) return {};
  size_t size = 0;
  if (strings->GetLanguages(strings, handle_, nullptr, &size) != EFI_BUFFER_TOO_SMALL) return {};
  std::string list(size, '\0');
  if (EFI_ERROR(strings->GetLanguages(strings, handle_, list.data(), &size))) return {};
  list.resize(list.find('\0') == std::string::npos ? list.size() : list.find('\0'));

  std::vector<std::string> languages;
  for (size_t start = 0; start <= list.size();) {
    const size_t end = std::min(list.find(';', start), list.size());
    if (end > start) languages.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return languages;
}

void Labels::Set(StringId label, std::u16string_view text) const {
  auto* strings = LocateProtocol<EFI_HII_STRING_PROTOCOL>();
  if (!strings) return;
  const std::u16string terminated(text);
  for (const std::string& language : Languages()) {
    strings->SetString(strings, handle_, label, language.c_str(), terminated.c_str(), nullptr);
  }
}

// The text is Latin-1, which is how it can hold a degree sign.
void Labels::Print(StringId label, const char* format, ...) const {
  char text[kLongestLabel];
  va_list arguments;
  va_start(arguments, format);
  vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  Set(label, Widen(text));
}

void Labels::SetTranslated(StringId label, StringId source) const {
  auto* strings = LocateProtocol<EFI_HII_STRING_PROTOCOL>();
  if (!strings) return;
  for (const std::string& language : Languages()) {
    const std::u16string text = StringIn(*strings, handle_, source, language);
    if (text.empty()) continue;
    strings->SetString(strings, handle_, label, language.c_str(), text.c_str(), nullptr);
  }
}

}  // namespace board
