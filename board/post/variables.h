// The variables by which the board describes itself. Those that setup edits come with the forms.
#pragma once

#include "platform/uefi/types.h"

namespace board {

// The stock firmware has filled in and locked the variables that list the platform's languages and
// boot features. This puts the board's own in front of them, until boot services end.
EFI_STATUS InstallShadowedVariables();

// Creates what is missing: the language, and the list of the setup program's optional items.
EFI_STATUS InstallBoardVariables();

}  // namespace board
