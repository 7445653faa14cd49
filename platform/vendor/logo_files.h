// The firmware files that hold the power-on pictures, each a raw section in BMP or JPEG format.
#pragma once

#include "platform/uefi/types.h"

inline constexpr EFI_GUID kBootLogoFileGuid = "7BB28B99-61BB-11D5-9A5D-0090273FC14D"_guid;
// Above the POST text console.
inline constexpr EFI_GUID kTextLogoFileGuid = "63819805-67BB-46EF-AA8D-1524A19A01E4"_guid;
// The key hint, for screens on which the firmware's font is too small to read. Always a BMP.
inline constexpr EFI_GUID kUhdKeyHintFileGuid = "88EAB212-C64F-4DE0-B83C-0DBE614EEACC"_guid;
