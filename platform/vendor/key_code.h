// The board's keyboard protocol: Simple Text Input Ex with a longer key record.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/uefi/types.h"

// One key stroke. The first twelve bytes are an EFI_KEY_DATA.
struct ActionKeyData {
  uint16_t scan_code = 0;
  char16_t unicode_char = 0;
  uint32_t shift_state = 0;
  uint8_t toggle_state = 0;
  uint8_t padding[3] = {};
  uint32_t key_number = 0;  // The physical key, in EFI_KEY numbering; 0 when it is not known.
  uint32_t reserved = 0;

  // True for the record that only reports a change of the modifier or lock keys.
  constexpr bool IsStateOnly() const {
    constexpr uint8_t kStateExposed = 0x40;
    return (toggle_state & kStateExposed) != 0 && scan_code == 0 && unicode_char == 0;
  }
};
static_assert(sizeof(ActionKeyData) == 20);
static_assert(offsetof(ActionKeyData, toggle_state) == 8);
static_assert(offsetof(ActionKeyData, key_number) == 12);

// Found on the console-in handle.
struct KeyCodeProtocol {
  static constexpr EFI_GUID kGuid = "0ADFB62D-FF74-484C-8944-F85C4BEA87A8"_guid;

  EFI_STATUS (*Reset)(KeyCodeProtocol* self, bool extended_verification);
  // Fills the first twelve bytes of `key`. EFI_NOT_READY when no key is waiting.
  EFI_STATUS (*ReadKeyStrokeEx)(KeyCodeProtocol* self, ActionKeyData* key);
  EFI_EVENT WaitForKeyEx;
};
