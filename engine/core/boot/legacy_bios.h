// The compatibility support module's table of boot devices.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "platform/uefi/protocols/legacy_bios.h"

// Null when the platform has none.
EFI_LEGACY_BIOS_PROTOCOL* LegacyBiosLocate();

// The module's own tables; a priority that is set here takes effect.
struct BbsInfo {
  std::span<BBS_TABLE> devices;
  std::span<const HDD_INFO> channels;
};

std::optional<BbsInfo> BbsGetInfo();

// What the menus call the device at this index, with its size when that is known.
std::u16string LegacyDeviceName(const BbsInfo& bbs, size_t index);

// A name made from the last connection along the handle's device path.
std::optional<std::u16string> LegacyDeviceNameFromPath(EFI_HANDLE handle, size_t bbs_index,
                                                       std::span<const HDD_INFO> channels);
