// The engine's POST key services for other drivers.
#pragma once

#include "platform/uefi/types.h"

// A member of HOOK_ENGINE_ENTRY. Also locates the platform's setup state protocol.
EFI_STATUS PostKeyServicesInstall();
void PostKeyServicesUninstall();
