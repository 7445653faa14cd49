#pragma once

#include "platform/uefi/types.h"

inline constexpr uint32_t EFI_PROGRESS_CODE = 1;
inline constexpr uint32_t EFI_ERROR_CODE = 2;
inline constexpr uint32_t EFI_DEBUG_CODE = 3;
inline constexpr uint32_t EFI_STATUS_CODE_TYPE_MASK = 0xFF;

struct EFI_STATUS_CODE_DATA {
  uint16_t HeaderSize;
  uint16_t Size;  // Of what follows the header.
  EFI_GUID Type;
};
static_assert(sizeof(EFI_STATUS_CODE_DATA) == 20);

enum EFI_STRING_TYPE : uint32_t { EfiStringAscii, EfiStringUnicode, EfiStringToken };

struct EFI_STATUS_CODE_STRING_DATA {
  static constexpr EFI_GUID kGuid = "92D11080-496F-4D95-BE7E-037488382B0A"_guid;

  EFI_STATUS_CODE_DATA DataHeader;
  EFI_STRING_TYPE StringType;
  const char* Ascii;
  uint64_t Unused;  // The rest of the union that holds the other string types.
};
static_assert(offsetof(EFI_STATUS_CODE_STRING_DATA, Ascii) == 24);

struct EFI_STATUS_CODE_PROTOCOL {
  static constexpr EFI_GUID kGuid = "D2B2B828-0826-48A7-B3DF-983C006024F0"_guid;

  EFI_STATUS (*ReportStatusCode)(uint32_t type, uint32_t value, uint32_t instance,
                                 const EFI_GUID* caller, const EFI_STATUS_CODE_DATA*);
};

// Hands every reported code to its listeners: at once to those registered at TPL_HIGH_LEVEL.
struct EFI_RSC_HANDLER_PROTOCOL {
  static constexpr EFI_GUID kGuid = "86212936-0E76-41C8-A03A-2AF2FC1C39E2"_guid;
  using Listener = decltype(EFI_STATUS_CODE_PROTOCOL::ReportStatusCode);

  EFI_STATUS (*Register)(Listener, EFI_TPL);
  EFI_STATUS (*Unregister)(Listener);
};
