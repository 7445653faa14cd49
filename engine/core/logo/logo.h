// Decoding, scaling and placing logos, and remembering where they are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/core/image/blt_image.h"
#include "platform/base/bytes.h"
#include "platform/uefi/owners.h"
#include "platform/vendor/post_services.h"
#include "platform/vendor/ui_plugin.h"

struct PixelRect {
  size_t x = 0;
  size_t y = 0;
  size_t width = 0;
  size_t height = 0;

  bool IsEmpty() const { return width == 0 || height == 0; }
  bool operator==(const PixelRect&) const = default;
};

struct LogoPosition {
  Placement placement = Placement::kTopLeft;
  int64_t x = 0;
  int64_t y = 0;
};

enum class ModeChange { kForbidden, kAllowed };

// Takes BMP and JPEG files.
[[nodiscard]] EFI_STATUS LogoDecode(ByteView file, BltImage& image);

// A logo that is larger than the screen, and stays so, is not drawn.
void LogoDraw(const BltImage& image, LogoPosition position, ModeChange mode_change);

EFI_STATUS LogoDecodeAndDraw(ByteView file, LogoPosition position, ModeChange mode_change);

// Draws the part of `image` that falls on the screen, and adds it to LogoRegion.
void GopBlitImageAtPlacement(const BltImage& image, LogoPosition position);

void LogoRegionTrack(const PixelRect& drawn);

// What the screen shows in LogoRegion, as a BMP file for the operating system; null on failure.
PagePtr LogoCaptureAsBmp();
