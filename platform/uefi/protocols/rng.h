// The platform's random number generator.
#pragma once

#include "platform/uefi/types.h"

struct EFI_RNG_PROTOCOL {
  static constexpr EFI_GUID kGuid = "3152BCA5-EADE-433D-862E-C01CDC291F44"_guid;
  using Self = EFI_RNG_PROTOCOL;

  EFI_STATUS (*GetInfo)(Self*, size_t* list_size, EFI_GUID* algorithms);
  // A null algorithm chooses the generator's default.
  EFI_STATUS (*GetRNG)(Self*, const EFI_GUID* algorithm, size_t size, uint8_t* value);
};
static_assert(sizeof(EFI_RNG_PROTOCOL) == 16);
