// The flasher module that goes into every firmware image: it stays resident with the
// flash-update protocol.

#include "board/flasher/flasher.h"
#include "platform/runtime/image_main.h"

EFI_STATUS ImageMain() { return board::InstallFlasher(); }
