// What the Secure Boot key variables hold, as the Secure Boot page shows it.
#pragma once

#include <cstddef>

#include "platform/base/bytes.h"
#include "platform/uefi/types.h"

// Checks a run of EFI_SIGNATURE_LISTs. EFI_SECURITY_VIOLATION for anything malformed.
EFI_STATUS SecureBootValidateSignatureLists(ByteView lists, size_t* signatures);
