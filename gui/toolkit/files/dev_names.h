// The pieces that device names are made of.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);

// The number in a name such as "fs12", which is `kind` in any case and then only decimal digits.
std::optional<size_t> ParseDeviceNumber(std::string_view device, std::string_view kind);

// The hexadecimal number that `text` starts with, with or without "0x"; 0 when there is none.
uint64_t ParseHex(std::string_view text);
