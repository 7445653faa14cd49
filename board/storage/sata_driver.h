// The board's SATA driver. Like any driver of the driver model it holds each controller's PCI I/O
// by driver from its binding handle, and each drive as a child of its controller, so that the
// handle database tells who manages what.
#pragma once

#include "platform/uefi/types.h"

namespace board {

// The handle with the driver's binding, where its other protocols belong too. Null until the first
// controller is managed.
EFI_HANDLE SataDriverHandle();

// The driver as its image is loaded: managing nothing, with its binding not yet installed. The
// board's drives go on the bus after this.
void SataDriverLoad();

// Starts the driver on a controller that the board has just put on the bus.
[[nodiscard]] EFI_STATUS SataDriverManage(EFI_HANDLE controller);

// Records a drive as a child of a managed controller.
[[nodiscard]] EFI_STATUS SataDriverAddChild(EFI_HANDLE controller, EFI_HANDLE drive);

}  // namespace board
