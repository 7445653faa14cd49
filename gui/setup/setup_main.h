// Entering and leaving the graphical setup. The engine's way in is `GuiSetupEntry`.
#pragma once

#include "platform/uefi/protocols/graphics_output.h"

// Sets the first mode that is 1024 pixels wide, if there is one.
void GuiSelectGraphicsMode(EFI_GRAPHICS_OUTPUT_PROTOCOL& graphics);

// What leaving setup has to do. The handler that ends setup's main loop says it, and the loop
// returns it.
struct SetupExit {
  bool ResetRequiredFlag = false;  // The machine resets once setup is left.
};

// Takes the screen and the pointer over, runs a setup session, and resets the machine if that was
// asked for. EFI_NOT_FOUND when either device is missing.
EFI_STATUS GuiSetupRun();
// Builds the screens and runs the main loop until setup is left.
[[nodiscard]] SetupExit GuiSetupMain();
// Ends setup's main loop, which then returns `exit`.
void GuiQuitSetup(SetupExit exit);
void GuiTeardown();

// The screens and boxes that every run of setup has, each built once in a run: the front page,
// the message box, the boot-order popup, the password popup, the BBS menu, the dialog and the
// progress box.
void GuiBuildStaticScreens();

// Loads the forms and builds the setup screens, if that has not been done, and opens them.
void GuiSetupStart();

// The boot menu of the power-on flow. Returns when setup is chosen, or when no boot succeeds.
void GuiBootMenuRun();
EFI_STATUS GuiBootMenuSelect();
