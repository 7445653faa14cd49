// The HII protocols that the engine works with.
#pragma once

#include "platform/uefi/protocols/hii.h"

// Valid once HiiLocateProtocols has succeeded, which the driver's entry requires.
inline EFI_HII_FONT_PROTOCOL* EngineHiiFont = nullptr;
inline EFI_HII_DATABASE_PROTOCOL* EngineHiiDatabase = nullptr;
inline EFI_HII_STRING_PROTOCOL* EngineHiiString = nullptr;
inline EFI_HII_CONFIG_ROUTING_PROTOCOL* EngineHiiConfigRouting = nullptr;

[[nodiscard]] EFI_STATUS HiiLocateProtocols();
