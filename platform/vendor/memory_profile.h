// The overclocking profiles that the memory modules offer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/uefi/types.h"

// Which of the two profiles there are.
enum class MemoryProfileMode : uint8_t { kNone = 0, kFirst = 1, kSecond = 2, kBoth = 3 };

// An index counts the profiles that the mode offers, from 0. The one after them stands for none.
struct MemoryProfileProtocol {
  static constexpr EFI_GUID kGuid = "20E28787-DF32-4BDA-B7E7-CBBDA3371EF8"_guid;
  static constexpr uint8_t kNoProfile = 0xFF;

  MemoryProfileMode (*GetMode)();
  EFI_STATUS (*SetProfile)(uint8_t index);
  uint8_t (*GetCurrent)();  // An index, or `kNoProfile`.
  const char16_t* Name;     // Of the profile that was last set or reported.
};
static_assert(offsetof(MemoryProfileProtocol, Name) == 3 * sizeof(void*));
