#include "gui/toolkit/views/view_surface.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace {

using Pixels = std::span<const kit::Pixel>;

bool ReserveScratch(kit::Bitmap& scratch, int32_t width, int32_t height) {
  if (width <= scratch.Width() && height <= scratch.Height()) return true;
  return scratch.Allocate(std::max(width, scratch.Width()), std::max(height, scratch.Height()));
}

// Eight pixels at a time: nearly all of what is searched is empty.
int CountLeadingBlanks(Pixels row) {
  size_t count = 0;
  for (; count + 8 <= row.size(); count += 8) {
    uint64_t words[4];
    std::memcpy(words, &row[count], sizeof words);
    if ((words[0] | words[1] | words[2] | words[3]) != 0) break;
  }
  while (count < row.size() && row[count] == 0) ++count;
  return static_cast<int>(count);
}

// The smallest rectangle around what has been drawn in that corner of the scratch bitmap.
kit::IntRect FindInk(const kit::Bitmap& scratch, int32_t width, int32_t height) {
  kit::IntRect ink;
  for (int y = 0; y < height; ++y) {
    const Pixels row(scratch.Row(y), width);
    const int left = CountLeadingBlanks(row);
    if (left == width) continue;
    int right = width;
    while (right > std::max(left + 1, ink.right) && row[right - 1] == 0) --right;
    ink = ink.Union({left, y, right, y + 1});
  }
  return ink;
}

}  // namespace

std::unique_ptr<CViewSurface> CViewSurface::Create(int32_t width, int32_t height) {
  auto surface = std::make_unique<CViewSurface>();
  if (!surface->bitmap_.Allocate(width, height)) return nullptr;
  surface->area_ = surface->bitmap_.Bounds();
  return surface;
}

std::unique_ptr<CViewSurface> CViewSurface::Show(const kit::Bitmap& picture) {
  auto surface = std::make_unique<CViewSurface>();
  surface->area_ = picture.Bounds();
  surface->shown_ = &picture;
  return surface;
}

std::unique_ptr<CViewSurface> CViewSurface::Capture(kit::Bitmap& scratch, int32_t width,
                                                    int32_t height, kit::Color background,
                                                    const std::function<void(kit::Canvas&)>& draw) {
  const auto whole = kit::IntRect::FromSize(width, height);
  if (whole.IsEmpty()) return nullptr;
  // Most views draw nothing of their own: the scratch grows only for one that does, and is clear
  // again after each capture.
  kit::Canvas canvas(scratch, whole, [&] { return ReserveScratch(scratch, width, height); });
  draw(canvas);

  const kit::IntRect ink = canvas.MayHaveDrawn() ? FindInk(scratch, width, height) : kit::IntRect{};
  const kit::IntRect area = kit::AlphaOf(background) != 0 ? whole : ink;
  if (area.IsEmpty()) return nullptr;
  auto surface = std::make_unique<CViewSurface>();
  surface->area_ = area;

  if (ink.IsEmpty()) {
    surface->color_ = background;
  } else if (kit::Bitmap& bitmap = surface->bitmap_; bitmap.Allocate(area.Width(), area.Height())) {
    kit::Canvas kept(bitmap);
    kept.DrawColor(background);
    kept.DrawBitmapRect(scratch, ink, kit::ToRect(ink.Offset(-area.left, -area.top)));
    surface->DetectOpacity();
  }
  for (int y = ink.top; y < ink.bottom; ++y) {
    std::memset(scratch.Row(y) + ink.left, 0, ink.Width() * sizeof(kit::Pixel));
  }
  return surface;
}

void CViewSurface::DetectOpacity() {
  bitmap_.SetOpaque(std::ranges::all_of(
      bitmap_.Pixels(), [](kit::Pixel pixel) { return kit::AlphaOf(pixel) == kit::kOpaque; }));
}

void CViewSurface::PaintOn(kit::Canvas& canvas, kit::Point corner, const kit::Paint& paint) const {
  const kit::Rect place = kit::ToRect(area_).Offset(corner.x, corner.y);
  if (const kit::Bitmap& pixels = Shown(); !pixels.IsEmpty()) {
    return canvas.DrawBitmapRect(pixels, kit::IntRect::FromSize(area_.Width(), area_.Height()),
                                 place, paint);
  }
  const uint8_t alpha = kit::MultiplyAlpha(kit::AlphaOf(color_), kit::AlphaOf(paint.color));
  canvas.DrawRect(place, {.color = kit::WithAlpha(color_, alpha), .anti_alias = true});
}
