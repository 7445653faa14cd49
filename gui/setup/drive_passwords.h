// The drives' passwords as the password popup checks them.
#pragma once

#include <optional>
#include <string_view>

#include "platform/uefi/types.h"

struct ControlRecord;

// Whether the current drive has the password that `question` stands for; with `password`, also
// whether that unlocks the drive. EFI_UNSUPPORTED if not, EFI_NOT_FOUND without the drives'
// variable.
EFI_STATUS HddPasswordCheckUnlock(const ControlRecord& question,
                                  std::optional<std::u16string_view> password = std::nullopt);
