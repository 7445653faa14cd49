#pragma once

#include "platform/uefi/services.h"

// Every image defines this. It runs with the service tables bound and the static objects
// constructed. They are destroyed again when the firmware is about to unload the image: after an
// application, and after a driver that returns an error.
EFI_STATUS ImageMain();
