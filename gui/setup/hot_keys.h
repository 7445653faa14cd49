// The keys that work everywhere in setup. They see each key before the focus chain does.
#pragma once

#include <cstdint>

#include "engine/core/post/action_code.h"
#include "platform/uefi/protocols/console.h"

// The routines of the table, each defined with the screen that it opens.
void HotKeyGeneralHelp();   // F1
void HotKeyLoadPrevious();  // F2
void HotKeyMyFavorite();    // F3
void HotKeyLedPopup();      // F4
void HotKeyLoadDefaults();  // F5
void HotKeyFanControl();    // F6
void HotKeyToggleMode();    // F7
void HotKeyBootMenu();      // F8
void SearchOpen();          // F9
void HotKeySave();          // F10
void HotKeyScreenshot();    // F12
void HotKeyEscape();        // Esc

// Runs the handler of every matching row of `HotKeyTable`. The key never counts as used: the
// result is false.
bool HotKeyTableDispatch(const EFI_INPUT_KEY& key, uint32_t shift_state);

// The input manager's first stop for each key: runs the key's row and says that the key was used,
// unless the key is not in the table or the screen in front has a use of its own for it. A dialog
// and a screen that takes its own keys leave only F12 to the table; a favourite's entry keeps F4.
bool GuiHotKeyPressed(const ActionKeyData& key, ActionCode code);
