// The front end's one call into the update layer above it.
#pragma once

#include "platform/uefi/types.h"

// Opens the ZO Flash tool; returns how the flash request variable was cleared.
EFI_STATUS ZoFlashStart();
