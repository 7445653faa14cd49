// Small routines on UTF-16 text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

enum class NumberBase { kDecimal = 10, kHexadecimal = 16, kSignedDecimal = 32 };

// The number with which `text` starts; a negative one in two's complement.
uint64_t StrToNumberBase(std::u16string_view text, NumberBase base);

// A number in decimal, padded with a zero to two digits.
std::u16string FormatTwoDigits(uint32_t number);

// For terminated strings in buffers that another driver owns.
void StrAppendWide(char16_t* destination, const char16_t* source);
int StrCompareWideN(const char16_t* a, const char16_t* b, size_t count);
const char16_t* StrFindWide(const char16_t* text, const char16_t* pattern);
