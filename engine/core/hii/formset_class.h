#pragma once

#include "platform/uefi/protocols/hii.h"

// The class and subclass of the loaded formset behind a handle; EFI_INVALID_PARAMETER when there
// is none.
[[nodiscard]] EFI_STATUS FormSetLookupByHandle(EFI_HII_HANDLE handle, uint16_t* formset_class,
                                               uint16_t* subclass);
