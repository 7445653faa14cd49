#pragma once

#include "platform/uefi/protocols/device_path.h"

// Both operations return a pool string, or null.
struct EFI_DEVICE_PATH_TO_TEXT_PROTOCOL {
  static constexpr EFI_GUID kGuid = "8B843E20-8132-4852-90CC-551A4E4A7F1C"_guid;
  using Convert = char16_t* (*)(const EFI_DEVICE_PATH_PROTOCOL*, bool display_only,
                                bool allow_shortcuts);

  Convert ConvertDeviceNodeToText;
  Convert ConvertDevicePathToText;
};
static_assert(sizeof(EFI_DEVICE_PATH_TO_TEXT_PROTOCOL) == 16);
