// Checks that a firmware image was signed with the key that this board was built with.
#pragma once

#include "platform/base/bytes.h"
#include "platform/uefi/types.h"

namespace board {

// EFI_SECURITY_VIOLATION for an image that is unsigned, damaged or signed with another key.
[[nodiscard]] EFI_STATUS VerifyImageSignature(ByteView image);

EFI_STATUS InstallImageSignature();

}  // namespace board
