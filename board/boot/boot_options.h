// What the board does about load options before the setup driver takes over.
#pragma once

#include "platform/uefi/types.h"

namespace board {

// The stock firmware adds an option for its own menu at every start.
EFI_STATUS RemoveStockMenuOption();

// Starts the active Driver#### options in DriverOrder.
EFI_STATUS StartDriverOptions();

// Keeps one boot option for each volume that holds the removable-media file.
EFI_STATUS KeepVolumeBootOptions();

// The orders to which loading the defaults returns: the options as they were created.
EFI_STATUS PublishDefaultOrders();

}  // namespace board
