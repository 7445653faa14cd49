// The groups of legacy (BBS) devices behind the legacy boot options, and their boot priorities.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/core/boot/boot_options.h"
#include "platform/base/bytes.h"

// Brings LegacyDevOrder in line with BootOrder and the BBS table, and names the devices.
EFI_STATUS BbsBuildDeviceGroups();

// The name of the group's first device. Nothing when the group is damaged.
std::optional<std::u16string> BbsGetGroupDisplayName(const BootOptionRecord& option);

bool BbsIsGroupDeviceDisabled(const BootOptionRecord& option, size_t device,
                              bool by_order_membership);

// The legacy option whose devices the BBS priority page edits, or null.
BootOptionRecord* BbsCurrentGroup();

// Makes the n-th legacy option of BootOptionList the current group.
void BbsSelectCurrentGroup(uint16_t n);

// Numbers the BBS table for a boot of `option`, followed by the legacy options of `order`.
EFI_STATUS BbsSetPrioritiesForBoot(const BootOptionRecord& option, std::span<const uint16_t> order);

// Puts one device of the option first, and all others behind it in BootOrder's order.
EFI_STATUS BbsPrioritizeDevice(const BootOptionRecord& option, size_t device);

// Replaces `image` by the groups of `defaults`, arranged along the stored BootOrder.
EFI_STATUS BbsApplyDefaultLegacyDevOrder(Bytes& image, ByteView defaults);
