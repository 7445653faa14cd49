#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/uefi/protocols/hii.h"

namespace board {

// Rewrites the texts that the forms declare with `label`. A label is in every language that the
// forms have, and each write reaches all of them.
class Labels {
 public:
  Labels() = default;
  explicit Labels(EFI_HII_HANDLE handle) : handle_(handle) {}

  // The same text in every language.
  void Set(StringId label, std::u16string_view text) const;
  [[gnu::format(gnu_printf, 3, 4)]] void Print(StringId label, const char* format, ...) const;

  // In each language, what `source` reads in that language: a label that the forms translate.
  void SetTranslated(StringId label, StringId source) const;

 private:
  std::vector<std::string> Languages() const;

  EFI_HII_HANDLE handle_ = nullptr;
};

}  // namespace board
