// The password questions of the drive security page, tied to the current drive.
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

// Sets the current drive's password. EFI_UNSUPPORTED for a question that is not a drive's,
// EFI_DEVICE_ERROR when the drive refuses.
EFI_STATUS HddPasswordSetFromControl(const ControlRecord& question, std::u16string_view password);
