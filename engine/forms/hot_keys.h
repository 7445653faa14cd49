// The keys that work everywhere in setup.
#pragma once

#include <cstdint>
#include <span>

#include "platform/uefi/protocols/console.h"

struct HotKeyEntry {
  EFI_INPUT_KEY key;
  uint32_t shift_state;
  void (*handler)();
  uint32_t flag;
};

extern const std::span<const HotKeyEntry> HotKeyTable;

// Runs the handler of every matching row. The key never counts as used: the result is false.
bool HotKeyTableDispatch(const EFI_INPUT_KEY& key, uint32_t shift_state);
