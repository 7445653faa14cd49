// A small keyboard drawn on the screen, by which a mouse alone can fill an edit box. Setup hosts it
// as its overlay window; its keys arrive through the key-code protocol like the real keyboard's.
#pragma once

#include "platform/uefi/types.h"

namespace board {

EFI_STATUS InstallOnScreenKeyboard();

}  // namespace board
