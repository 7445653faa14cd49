// A row of the table of the keys that work everywhere in setup (`HotKeyTable`, engine/front_end.h).
#pragma once

#include <cstdint>

#include "platform/uefi/protocols/console.h"

struct HotKeyEntry {
  EFI_INPUT_KEY key;
  uint32_t shift_state;
  void (*handler)();
  uint32_t flag;
};
