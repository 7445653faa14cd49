// The driver's start-up and its counterpart.
#pragma once

#include "platform/uefi/services.h"

// The handle that carries the POST services, Form Browser 2 and BGRT protocols.
inline EFI_HANDLE EngineProtocolHandle = nullptr;

// Loads the strings, the setup data and the variables, and publishes the engine's protocols. A
// failure leaves nothing installed or registered, because the firmware then unloads the image.
[[nodiscard]] EFI_STATUS DriverEntry(EFI_HANDLE image, EFI_SYSTEM_TABLE* system_table);

// Frees what the engine built at run time and clears the console. The setup data, the screen
// buffers and the protocols stay; the next user of the cache rebuilds it. Returns `status`.
EFI_STATUS EngineReleaseData(EFI_STATUS status);

// Tells the operating system that the boot logo has been drawn over.
EFI_STATUS BgrtInvalidate();
