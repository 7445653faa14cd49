// The HII protocols that the engine works with, and what it keeps of them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/uefi/protocols/hii.h"

// One per machine: the platform has one HII database, in which this driver registers one package
// list, and the UI plug-in keeps the address of EngineHiiHandle.
struct HiiServices {
  // Valid once HiiLocateProtocols has succeeded, which the driver's entry requires.
  EFI_HII_FONT_PROTOCOL* EngineHiiFont = nullptr;
  EFI_HII_DATABASE_PROTOCOL* EngineHiiDatabase = nullptr;
  EFI_HII_STRING_PROTOCOL* EngineHiiString = nullptr;
  EFI_HII_CONFIG_ROUTING_PROTOCOL* EngineHiiConfigRouting = nullptr;

  // The driver's own package list; null when it could not be registered.
  EFI_HII_HANDLE EngineHiiHandle = nullptr;

  // The language in which strings are shown, and PlatformLang as last read.
  std::string engine_language;
  std::string LibPlatformLang;

  // The width in pixels of each code unit's glyph; 0 until it has been measured.
  std::vector<uint8_t> GlyphWidthCache;
};

HiiServices& EngineHii();

[[nodiscard]] EFI_STATUS HiiLocateProtocols();
