// String utilities that the forms and their user interfaces share.
#pragma once

#include <string_view>

#include "engine/forms/records.h"

// In narrow character cells; 0 for a missing string.
size_t StringIdGetWidth(EFI_HII_HANDLE handle, uint16_t id);
// The same for the widest of the string's lines.
size_t StringIdGetMaxLineWidth(EFI_HII_HANDLE handle, uint16_t id);

// Sets a string in every language of the engine's list. Id 0 adds one; returns the id.
uint16_t HiiSetStringAllLanguages(EFI_HII_HANDLE handle, uint16_t id, std::u16string_view text);
void HiiClearStringAllLanguages(EFI_HII_HANDLE handle, uint16_t id);

// Shows a fatal message of the forms engine for 20 seconds, on the bare console if need be.
EFI_STATUS ShowUnrecoverableError(std::u16string_view text);
