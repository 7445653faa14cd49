// The setup driver's image.

#include "engine/core/driver_entry.h"
#include "platform/runtime/image_main.h"

EFI_STATUS ImageMain() { return DriverEntry(gImageHandle, LibSystemTable); }
