// The keys that Key#### variables tie to boot options.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vendor/key_code.h"

inline constexpr std::u16string_view kHotKeyPrefix = u"Key";

struct BootHotKeyRecord {
  uint16_t scan_code = 0;
  char16_t unicode_char = 0;
  uint32_t shift_state = 0;
  uint16_t option_number = 0;
  uint32_t option_crc = 0;
};

// Announces hot keys to the operating system and rebuilds the list.
void BootHotKeysLoad();

// Adds the key of this variable, unless it is malformed or its boot option has changed since.
void BootHotKeyAdd(const std::u16string& variable_name);

// Null when the key is no hot key.
const BootHotKeyRecord* BootHotKeyFind(const ActionKeyData& key);
