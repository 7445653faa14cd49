#include "gui/toolkit/runtime/screen_surface.h"

#include "platform/uefi/protocols/graphics_output.h"

namespace {

// Moves `area` between the screen and the same place in `bitmap`.
EFI_STATUS Transfer(EFI_GRAPHICS_OUTPUT_PROTOCOL& graphics,
                    EFI_GRAPHICS_OUTPUT_BLT_OPERATION operation, const kit::Bitmap& bitmap,
                    const kit::IntRect& area) {
  auto* pixels =
      reinterpret_cast<EFI_GRAPHICS_OUTPUT_BLT_PIXEL*>(const_cast<kit::Pixel*>(bitmap.Row(0)));
  return graphics.Blt(&graphics, pixels, operation, area.left, area.top, area.left, area.top,
                      area.Width(), area.Height(), bitmap.Width() * sizeof *pixels);
}

}  // namespace

CScreenSurface& CScreenSurface::Instance() {
  static CScreenSurface& instance = *new CScreenSurface;
  return instance;
}

void CScreenSurface::Initialize(EFI_GRAPHICS_OUTPUT_PROTOCOL* graphics, int width, int height) {
  graphics_ = graphics;
  width_ = width;
  height_ = height;
}

void CScreenSurface::Save() {
  if (!graphics_) return;
  const EFI_GRAPHICS_OUTPUT_MODE_INFORMATION& mode = *graphics_->Mode->Info;
  if (!saved_screen_.Allocate(static_cast<int>(mode.HorizontalResolution),
                              static_cast<int>(mode.VerticalResolution))) {
    return;
  }
  if (EFI_ERROR(
          Transfer(*graphics_, EfiBltVideoToBltBuffer, saved_screen_, saved_screen_.Bounds()))) {
    saved_screen_.Reset();
  }
}

void CScreenSurface::Restore() {
  if (!graphics_ || saved_screen_.IsEmpty()) return;
  Transfer(*graphics_, EfiBltBufferToVideo, saved_screen_, saved_screen_.Bounds());
}

void CScreenSurface::BlitRects(std::span<const GuiRect> rects, const kit::Bitmap& canvas) {
  if (!graphics_) return;
  const kit::IntRect screen = canvas.Bounds().Intersection({0, 0, width_, height_});
  for (const GuiRect& rect : rects) {
    const kit::IntRect area = kit::RoundOut(rect).Intersection(screen);
    if (!area.IsEmpty()) Transfer(*graphics_, EfiBltBufferToVideo, canvas, area);
  }
}
