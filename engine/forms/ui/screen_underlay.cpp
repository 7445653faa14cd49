#include "engine/forms/ui/screen_underlay.h"

#include <cstring>

#include "engine/core/logo/graphics.h"
#include "engine/core/screen/screen_buffer.h"
#include "platform/uefi/protocols/console.h"
#include "platform/uefi/services.h"

namespace {

bool SameSize(const std::optional<BltImage>& a, const std::optional<BltImage>& b) {
  return a && b && a->width == b->width && a->height == b->height;
}

void EnableCursor(bool visible) {
  auto* console = LibSystemTable->ConOut;
  if (console && console->Mode->CursorVisible != visible) console->EnableCursor(console, visible);
}

}  // namespace

ScreenUnderlay::Snapshot ScreenUnderlay::Snapshot::Take() {
  ScreenFlush();
  const ScreenResolution screen = GopGetResolution();
  return {ScreenSave(), GopReadImage(0, 0, screen.width, screen.height)};
}

ScreenUnderlay::ScreenUnderlay() : beneath_(Snapshot::Take()) {}

void ScreenUnderlay::KeepLaterDrawing() {
  if (!covered_) return;
  const Snapshot now = Snapshot::Take();
  if (beneath_.cells && covered_->cells && now.cells) {
    for (size_t i = 0; i < kMaxScreenCells; ++i) {
      if (now.cells->characters[i] == covered_->cells->characters[i] &&
          now.cells->attributes[i] == covered_->cells->attributes[i]) {
        continue;
      }
      beneath_.cells->characters[i] = now.cells->characters[i];
      beneath_.cells->attributes[i] = now.cells->attributes[i];
    }
  }
  if (!now.pixels || !covered_->pixels || !beneath_.pixels ||
      !SameSize(now.pixels, covered_->pixels) || !SameSize(now.pixels, beneath_.pixels)) {
    beneath_.pixels = now.pixels;
    return;
  }
  for (size_t i = 0; i < now.pixels->pixels.size(); ++i) {
    const auto& pixel = now.pixels->pixels[i];
    if (std::memcmp(&pixel, &covered_->pixels->pixels[i], sizeof pixel) != 0) {
      beneath_.pixels->pixels[i] = pixel;
    }
  }
}

void ScreenUnderlay::Restore() {
  KeepLaterDrawing();
  if (beneath_.cells) {
    ScreenBuffer& screen = ScreenActiveBuffer();
    screen.characters = beneath_.cells->characters;
    screen.attributes = beneath_.cells->attributes;
    ScreenMarkDirty(0, EngineTextScreen().ScreenRows - 1);
    ScreenFlush();
  }
  const std::optional<BltImage>& pixels = beneath_.pixels;
  if (pixels && GopGetResolution() == ScreenResolution{pixels->width, pixels->height}) {
    GopWriteImage(*pixels, 0, 0);
  }
}

ScopedCursor::ScopedCursor()
    : was_visible_(LibSystemTable->ConOut && LibSystemTable->ConOut->Mode->CursorVisible) {}

ScopedCursor::~ScopedCursor() { EnableCursor(was_visible_); }

void ScopedCursor::ShowAt(size_t column, size_t row, uint8_t attribute) {
  auto* console = LibSystemTable->ConOut;
  if (!console) return;
  console->SetAttribute(console, attribute);
  console->SetCursorPosition(console, column, row);
  EnableCursor(true);
}

void ScopedCursor::Hide() { EnableCursor(false); }
