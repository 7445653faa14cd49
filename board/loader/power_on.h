// The steps from the stock firmware to ours. The loader runs them in this order; a test program
// may run some of them and then look around.
#pragma once

#include "platform/uefi/types.h"

namespace board {

// Takes the settings from the image's load options, connects the devices, makes the flash disk's
// volume readable and installs the board.
[[nodiscard]] EFI_STATUS BringUp();

// Starts the volume's drivers. Fails when the setup driver has not published its services.
[[nodiscard]] EFI_STATUS DispatchDrivers();

// Gives the machine to the setup driver's power-on flow.
EFI_STATUS HandOff();

}  // namespace board
