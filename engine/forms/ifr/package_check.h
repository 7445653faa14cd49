#pragma once

#include "platform/base/bytes.h"
#include "platform/uefi/types.h"

// Decides whether a form package is safe to walk with IfrOp: up to the end of its formset, every
// opcode lies inside the package and is long enough for its fields, and every scope is closed.
// EFI_UNSUPPORTED for another kind of package, EFI_INVALID_PARAMETER for a malformed one.
[[nodiscard]] EFI_STATUS IfrCheckPackage(ByteView package);
