#pragma once

#include <string_view>

#include "platform/uefi/protocols/hii.h"

namespace board {

// Rewrites the texts that the forms declare with `label`.
class Labels {
 public:
  Labels() = default;
  explicit Labels(EFI_HII_HANDLE handle) : handle_(handle) {}

  void Set(StringId label, std::u16string_view text) const;
  [[gnu::format(gnu_printf, 3, 4)]] void Print(StringId label, const char* format, ...) const;

 private:
  EFI_HII_HANDLE handle_ = nullptr;
};

}  // namespace board
