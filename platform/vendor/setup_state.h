// The platform's record of the settings with which it started.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/uefi/types.h"

struct SetupStateData {
  uint8_t other[69];
  uint8_t check_password_at_post;
};
static_assert(offsetof(SetupStateData, check_password_at_post) == 69);

struct SetupStateProtocol {
  static constexpr EFI_GUID kGuid = "0302CB4F-AF05-4A16-99A9-31ADCF870890"_guid;

  const SetupStateData* data;  // Null when the platform has none to report.
};
