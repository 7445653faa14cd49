// What drivers report through the Driver Health protocol, and acting on it.
#pragma once

#include "platform/base/bytes.h"
#include "platform/uefi/types.h"

// Tries to repair the device of a boot path that failed to load. Success is worth another try.
EFI_STATUS BootRepairViaDriverHealth(ByteView path);
