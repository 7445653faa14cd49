// The hexadecimal encodings of HII configuration strings. The decoders read digits of either case
// up to the first other character.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/bytes.h"

// The run of hexadecimal digits with which `text` starts.
std::u16string_view ConfigHexDigits(std::u16string_view text);

// VALUE=, OFFSET= and WIDTH=: one number, so the last digit is the low nibble of the first byte.
Bytes ConfigHexToBufferLE(std::u16string_view text);
std::u16string BufferToHexReversed(ByteView data);  // Upper case.

// NAME=: four digits for each character.
std::u16string ConfigHexToWideName(std::u16string_view text);
std::u16string ConfigNameToHex(std::u16string_view name);  // Lower case.

// GUID= and PATH=: two digits for each byte, in memory order.
Bytes ConfigHexToBytes(std::u16string_view text);
std::u16string ConfigBytesToHex(ByteView data);  // Lower case.

// The value of a name/value store: a number up to 8 bytes, UTF-16 text beyond that. Upper case.
std::u16string ConfigValueToHex(ByteView data);
