// The board's share of the Boot#### variables.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string_view>

#include "platform/uefi/load_option.h"

namespace board {

using OptionFilter = std::function<bool(const LoadOption&)>;

// Every sound option of this prefix ("Boot" or "Driver"), by number.
std::map<uint16_t, LoadOption> ReadAllOptions(std::u16string_view prefix);

// Removes the boot options that match, from BootOrder too, along with their hot keys.
EFI_STATUS RemoveBootOptions(const OptionFilter& matches);

// Of the boot options that are `ours`, keeps those whose path is wanted, as the user has left them.
// A wanted path that no option has gets a new one at the end of BootOrder.
EFI_STATUS KeepBootOptions(std::span<const LoadOption> wanted, const OptionFilter& ours);

}  // namespace board
