// Starting other programs from setup.
#pragma once

#include <functional>

#include "platform/uefi/types.h"

// Hands the screen and the pointer to a boot or an application. If that returns, they are taken
// back and the main screen is shown again. The result is that of `launch`.
EFI_STATUS GuiLaunchAndReturn(const std::function<EFI_STATUS()>& launch);
