// The power-on screen: waits for the consoles, then shows the logo or the text console.
#pragma once

#include <cstdint>

#include "platform/uefi/types.h"

// Watches for the console protocols; the screen starts when the last of them has arrived.
EFI_STATUS PostRegisterConsoleNotifies();

// Checks the POST password, draws the logo or sets up the text console, starts the key timer.
void PostStartScreen();

// Loads the Key#### hot keys once the screen has started.
void PostScreenLoadHotKeys();

// Switches to a cleared text console with the small logo above the message area.
void PostSetupConsole();

// Takes the logo off the screen and tells the operating system that it is gone.
void PostClearLogo();

// A blank text console for a message box, with the engine's screen sized to it.
void PostResetTextConsole();
