#pragma once

#include "platform/uefi/types.h"

namespace board {

// Marks each network card as one that takes a fixed address, and points the update tool at the
// public server.
EFI_STATUS InstallNetwork();

// Slips between each card and the stock network stack. While VornPppoeData is active, IPv4 goes
// through that session.
EFI_STATUS InstallPppoeShim();

}  // namespace board
