#pragma once

#include "platform/uefi/types.h"

// Both versions of the protocol have this layout; kGuid names the second.
struct EFI_UNICODE_COLLATION_PROTOCOL {
  static constexpr EFI_GUID kGuid = "A4C751FC-23AE-4C3E-92E9-4964CF63F349"_guid;
  static constexpr EFI_GUID kFirstVersionGuid = "1D85CD7F-F43D-11D2-9A0C-0090273FC14D"_guid;
  using Self = EFI_UNICODE_COLLATION_PROTOCOL;

  int64_t (*StriColl)(Self*, const char16_t* a, const char16_t* b);
  bool (*MetaiMatch)(Self*, const char16_t* text, const char16_t* pattern);
  void (*StrLwr)(Self*, char16_t* text);
  void (*StrUpr)(Self*, char16_t* text);
  void* FatToStr;
  void* StrToFat;
  const char* SupportedLanguages;
};
static_assert(sizeof(EFI_UNICODE_COLLATION_PROTOCOL) == 56);
