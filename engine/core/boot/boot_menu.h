// The entries of the boot menus: one per UEFI option, and one per device of a legacy option.
// With `by_order` they are numbered along the edited BootOrder, else along BootOptionList.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/boot/boot_options.h"

struct BootMenuEntry {
  BootOptionRecord* option = nullptr;
  size_t device = 0;  // The position in a legacy option's group.
};

uint16_t BootGetMenuEntryCount();

std::optional<BootMenuEntry> BootFindMenuEntry(uint16_t entry, bool by_order);

// Nothing past the last entry, and for a suppressed hidden option.
std::optional<std::u16string> BootGetMenuEntryName(uint16_t entry, bool by_order);

bool BootIsMenuEntryDisabled(uint16_t entry, bool by_order, bool by_order_membership = false);
