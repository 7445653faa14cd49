#include "engine/forms/hot_keys.h"

#include "engine/core/lib/key_shift.h"
#include "engine/front_end.h"

namespace {

constexpr HotKeyEntry Key(uint16_t scan_code, void (*handler)(), uint32_t flag = 0) {
  return {.key = {scan_code, 0}, .shift_state = 0, .handler = handler, .flag = flag};
}

constexpr HotKeyEntry kHotKeys[] = {
    Key(SCAN_F3, HotKeyMyFavorite),
    Key(SCAN_F4, HotKeyLedPopup),
    Key(SCAN_F7, HotKeyToggleMode),
    Key(SCAN_F8, HotKeyBootMenu),
    Key(SCAN_F9, SearchOpen),
    Key(SCAN_F12, HotKeyScreenshot),
    Key(SCAN_F6, HotKeyFanControl),
    Key(SCAN_F10, HotKeySave),
    Key(SCAN_F2, HotKeyLoadPrevious, 1),
    Key(SCAN_F5, HotKeyLoadDefaults, 1),
    Key(SCAN_F1, HotKeyGeneralHelp, 1),
    Key(SCAN_ESC, HotKeyEscape),
    Key(SCAN_F11, [] {}),
};

}  // namespace

constinit const std::span<const HotKeyEntry> HotKeyTable = kHotKeys;

bool HotKeyTableDispatch(const EFI_INPUT_KEY& key, uint32_t shift_state) {
  for (const HotKeyEntry& entry : HotKeyTable) {
    if (key.ScanCode == entry.key.ScanCode && key.UnicodeChar == entry.key.UnicodeChar &&
        KeyShiftStateMatches(shift_state, entry.shift_state)) {
      entry.handler();
    }
  }
  return false;
}
