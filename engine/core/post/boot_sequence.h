// The last stage of the power-on flow: BootNext, then the options of BootOrder.
#pragma once

#include "platform/uefi/types.h"

enum class BootSequenceEnd {
  kFastBootFailed,  // The platform has to start over with a normal boot.
  kNothingBooted,   // EnterSetupFlag says whether setup is next.
};

// Returns only when no option kept the machine. `status` takes the result of each attempt.
BootSequenceEnd PostRunBootSequence(EFI_STATUS& status);
