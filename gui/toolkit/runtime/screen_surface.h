#pragma once

#include <span>

#include "platform/kit/bitmap.h"
#include "platform/kit/geometry.h"

struct EFI_GRAPHICS_OUTPUT_PROTOCOL;

using GuiRect = kit::Rect;

// The display. It does nothing until the front end has initialised it.
class CScreenSurface {
 public:
  static CScreenSurface& Instance();

  void Initialize(EFI_GRAPHICS_OUTPUT_PROTOCOL* graphics, int width, int height);

  EFI_GRAPHICS_OUTPUT_PROTOCOL* GetGraphicsOutput() const { return graphics_; }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }

  // Keeps a copy of the whole screen, which Restore can put back any number of times.
  void Save();
  void Restore();

  // Copies those parts of `canvas`, which has the size of the screen, to the same place on it.
  void BlitRects(std::span<const GuiRect> rects, const kit::Bitmap& canvas);

 private:
  EFI_GRAPHICS_OUTPUT_PROTOCOL* graphics_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  kit::Bitmap saved_screen_;
};
