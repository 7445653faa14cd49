// The firmware files that hold the fonts of the graphical setup, each in one raw section.
#pragma once

#include "platform/uefi/types.h"

inline constexpr EFI_GUID kRegularFontGuid = "10131007-9EDD-469F-A07A-6D875C1FF85F"_guid;
inline constexpr EFI_GUID kBoldFontGuid = "5C617E2E-B148-41C2-A6BA-886BC6A09420"_guid;
inline constexpr EFI_GUID kMonospaceFontGuid = "F1D5B606-ABF8-4DD1-93F3-165EFB07C8A1"_guid;
