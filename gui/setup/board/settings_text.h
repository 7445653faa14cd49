// The board's settings in words: what has changed since setup started, and the whole list.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/variables/var_cache.h"
#include "engine/forms/questions/options.h"

// One "Prompt [old]->[new]" for each question that reads differently than it did then.
std::vector<std::u16string> ListChangedSettings();

// Every setting as the contents of a UTF-16 text file. EFI_NOT_FOUND when there is none; `text`
// then says so.
[[nodiscard]] EFI_STATUS ProfileBuildSettingsText(std::u16string& text);

// "[2024/03/07 14:05:09]"
std::u16string CurrentTimeStamp();

// The first option with this value; 0 when there is none.
size_t OneOfCurrentOptionIndex(std::span<const QuestionOption> options, uint64_t value);

// A little-endian number of up to eight bytes, in one of the formats EFI_IFR_DISPLAY_*.
std::u16string FormatNumberByBase(ByteView value, uint8_t display_format);

std::u16string_view StrTrimLeadingBlanks(std::u16string_view text);
