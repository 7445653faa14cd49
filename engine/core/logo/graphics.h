// The graphics screen during POST: which device, which mode, saving and restoring it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/core/engine_state.h"
#include "engine/core/image/blt_image.h"
#include "engine/core/logo/logo_state.h"
#include "platform/uefi/protocols/graphics_output.h"
#include "platform/vendor/console_control.h"
#include "platform/vendor/password_variables.h"

struct ScreenResolution {
  size_t width = 0;
  size_t height = 0;

  bool operator==(const ScreenResolution&) const = default;
};

// Sets EngineGop.
void PostLocateGop();

// Switches the Console Control protocol, when there is one.
void ConsoleSetScreenMode(ConsoleScreenMode mode);

// The current mode's resolution; 0 x 0 without EngineGop.
ScreenResolution GopGetResolution();

// Sets the mode whose resolution is nearest to this one.
void GopSetClosestMode(size_t width, size_t height);

// Sets the monitor's preferred mode, or the nearest thing to it. Runs before every boot.
void GopSelectModeFromEdid();

// Draws in quiet boot only.
void GopFillRect(size_t x, size_t y, size_t width, size_t height,
                 EFI_GRAPHICS_OUTPUT_BLT_PIXEL color);

// Keep the logo screen across a text prompt. Outside quiet boot there is nothing to capture, and
// restoring sets up the POST text console afresh.
std::optional<BltImage> GopCaptureScreen();
void GopRestoreScreen(const std::optional<BltImage>& screen);

// Copy a rectangle of the screen, and put a picture on it, whatever the logo mode.
std::optional<BltImage> GopReadImage(size_t x, size_t y, size_t width, size_t height);
void GopWriteImage(const BltImage& image, size_t x, size_t y);
