#include "engine/forms/form_strings.h"

#include "engine/core/hii/hii_strings.h"
#include "engine/core/hii/text_metrics.h"
#include "engine/core/post/language_list.h"
#include "engine/core/post/post_services.h"
#include "engine/core/post/post_state.h"
#include "platform/uefi/protocols/console.h"
#include "platform/uefi/services.h"

namespace {

constexpr size_t kNoticeSeconds = 20;

std::u16string TextOf(EFI_HII_HANDLE handle, StringId id) {
  return id == kInvalidStringId ? u"" : HiiText(handle, id);
}

size_t Columns(std::u16string_view text) { return StrDisplayWidth(text) / kDisplayWidthPerColumn; }

}  // namespace

size_t StringIdGetWidth(EFI_HII_HANDLE handle, uint16_t id) { return Columns(TextOf(handle, id)); }

size_t StringIdGetMaxLineWidth(EFI_HII_HANDLE handle, uint16_t id) {
  constexpr std::u16string_view kLineBreak = u"\r\n";
  const std::u16string text = TextOf(handle, id);
  size_t widest = 0;
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find(kLineBreak, start), text.size());
    widest = std::max(widest, Columns(std::u16string_view(text).substr(start, end - start)));
    start = end + kLineBreak.size();
  }
  return widest;
}

uint16_t HiiSetStringAllLanguages(EFI_HII_HANDLE handle, uint16_t id, std::u16string_view text) {
  const auto set = [&](std::string_view language) {
    const StringId result = HiiSetStringForLanguage(handle, id, language, text);
    if (result != kInvalidStringId) id = result;
  };
  for (const LanguageRecord& language : EnginePost().LanguageList) set(language.code);
  if (EnginePost().LanguageList.empty()) set(EnginePlatformLang());
  return id;
}

void HiiClearStringAllLanguages(EFI_HII_HANDLE handle, uint16_t id) {
  if (id != 0) HiiSetStringAllLanguages(handle, id, u"");
}

EFI_STATUS ShowUnrecoverableError(std::u16string_view text) {
  const std::u16string message(text);
  EFI_EVENT dismissal = nullptr;
  const EFI_STATUS status =
      PostShowTimedNotice(u" Unrecoverable Error", message.c_str(), kNoticeSeconds, &dismissal);
  if (status != EFI_SUCCESS && LibSystemTable->ConOut)
    LibSystemTable->ConOut->OutputString(LibSystemTable->ConOut, message.c_str());
  return status;
}
