// The driver behind the board's setup pages.
#pragma once

#include "platform/uefi/types.h"

namespace board {

// Creates the settings that are missing and publishes the formset. The load options that it offers
// for deletion should exist by now.
EFI_STATUS InstallForms();

}  // namespace board
