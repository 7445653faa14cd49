// Fills the firmware's version numbers into the engine's version line.
#pragma once

#include <string>

#include "platform/uefi/types.h"

// Uses `text` as a format of major, minor, build and year from the platform's build record.
// Without a record the text is left as it is.
EFI_STATUS FormatVersionString(std::u16string& text);

// The same with the numbers built into the engine.
void FormatBuiltInVersionString(std::u16string& text);

inline constexpr uint16_t kBuiltInVersionYear = 0x2019;  // Printed as hexadecimal digits.

// Rewrites the version line in every language.
void PatchVersionStringsAllLangs();
