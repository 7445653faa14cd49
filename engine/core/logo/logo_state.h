// What the power-on screen's graphics keep: the display, the logo on it and its ACPI table.
#pragma once

#include <cstddef>
#include <optional>

#include "engine/core/logo/bgrt.h"
#include "engine/core/logo/logo.h"
#include "engine/core/logo/progress_bar.h"
#include "platform/uefi/protocols/graphics_output.h"
#include "platform/vendor/console_control.h"
#include "platform/vendor/password_variables.h"
#include "platform/vendor/ui_plugin.h"

// One per machine: there is one display that the engine draws on and one BGRT that the operating
// system reads, and the UI plug-in keeps the addresses of EngineGop, LogoOverride, BgrtTable and
// BgrtTableKey.
struct LogoState {
  // The display that the engine draws on; null until one arrives.
  EFI_GRAPHICS_OUTPUT_PROTOCOL* EngineGop = nullptr;

  // Null when the platform has none.
  ConsoleControlProtocol* EngineConsoleControl = nullptr;

  // The logo mode, as read when the POST screen started.
  LogoMode QuietBootMode = LogoMode::kOff;

  // The box around everything that has been drawn since tracking began; nothing while it is off.
  std::optional<PixelRect> LogoRegion;

  // Tracked logos are scaled to the screen, rather than the screen's mode changed to suit them.
  bool LogoNativeMode = true;

  // The screen's size when a logo was last drawn; 0 before the first.
  size_t LogoScreenWidth = 0;
  size_t LogoScreenHeight = 0;

  // Only the UI plug-in sets this.
  LogoOverrideState LogoOverride;

  // The installed table, or null, and its key with the ACPI Table protocol.
  BootGraphicsResourceTable* BgrtTable = nullptr;
  size_t BgrtTableKey = 0;
  BootGraphicsResourceTable installed_table = {};
  // The BMP file that the installed table points at.
  PagePtr BgrtImage;

  PostProgressBarState PostProgressBar;
};

LogoState& EngineLogo();
