// The groups of legacy (BBS) devices behind the legacy boot options, and their boot priorities.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/core/boot/boot_options.h"
#include "platform/base/bytes.h"
#include "platform/vendor/legacy_dev_order.h"

// Brings LegacyDevOrder in line with BootOrder and the BBS table, and names the devices.
EFI_STATUS BbsBuildDeviceGroups();

// The option's group in an image of LegacyDevOrder. Nothing when it has none or that is damaged.
std::optional<LegacyDevOrderGroup> BbsReadGroup(const BootOptionRecord& option, ByteView image);

// The name of the group's first device. Nothing when the group is damaged.
std::optional<std::u16string> BbsGetGroupDisplayName(const BootOptionRecord& option);

bool BbsIsGroupDeviceDisabled(const BootOptionRecord& option, size_t device,
                              bool by_order_membership);

// Whether the option has a group whose first device is enabled.
bool BbsGroupIsBootable(const BootOptionRecord& option);

// The legacy option whose devices the BBS priority page edits, or null.
BootOptionRecord* BbsCurrentGroup();

// Makes the n-th legacy option of BootOptionList the current group.
void BbsSelectCurrentGroup(uint16_t n);

// Numbers the BBS table for a boot of `option`, followed by the legacy options of `order`.
EFI_STATUS BbsSetPrioritiesForBoot(const BootOptionRecord& option, std::span<const uint16_t> order);

// Puts one device of the option first, and all others behind it in BootOrder's order.
EFI_STATUS BbsPrioritizeDevice(const BootOptionRecord& option, size_t device);

// Gives each group of the edited `image` the order of the default group with the same devices.
EFI_STATUS BbsApplyDefaultLegacyDevOrder(Bytes& image, ByteView defaults);
