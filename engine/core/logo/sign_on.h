// The pictures of the power-on screen.
#pragma once

#include "platform/uefi/types.h"

// Handlers of HOOK_POST_LOGO.
void SignOnShowLogo();      // The board's logo, the OEM's badges and the key hint.
void SignOnShowUhdLogo();   // On an ultra-high-definition screen: the key hint as a picture.
void SignOnShowUhdImage();  // Blacks that picture out again when the hint is switched off.

// The callback of BootFlow::kProvidedImage: draws the picture that the platform supplies.
EFI_STATUS BootFlowShowProvidedImage();
