// The engine's POST key services for other drivers.
#pragma once

#include "platform/uefi/types.h"
#include "platform/vendor/post_key_services.h"

// The table that PostKeyServicesInstall installs.
PostKeyServicesProtocol PostKeyServicesTable();

// A member of HOOK_ENGINE_ENTRY. Also locates the platform's setup state protocol.
EFI_STATUS PostKeyServicesInstall();
void PostKeyServicesUninstall();
