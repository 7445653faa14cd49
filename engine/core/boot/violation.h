// Tells the user why Secure Boot has refused a boot. Any other status shows nothing.
#pragma once

#include "platform/uefi/types.h"

void BootShowLegacyBootViolation(EFI_STATUS status);
void BootShowImageLoadViolation(EFI_STATUS status);
