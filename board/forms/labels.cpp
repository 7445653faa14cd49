#include "board/forms/labels.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/base/text.h"
#include "platform/uefi/handles.h"

namespace board {

void Labels::Set(StringId label, std::u16string_view text) const {
  // Labels have no translations, so every language falls back to this one.
  if (auto* strings = LocateProtocol<EFI_HII_STRING_PROTOCOL>()) {
    strings->SetString(strings, handle_, label, "en-US", std::u16string(text).c_str(), nullptr);
  }
}

// The text is Latin-1, which is how it can hold a degree sign.
void Labels::Print(StringId label, const char* format, ...) const {
  char text[80];
  va_list arguments;
  va_start(arguments, format);
  vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  Set(label, Widen(text));
}

}  // namespace board
