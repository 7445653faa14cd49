#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/kit/bitmap.h"
#include "platform/kit/canvas.h"

// The rendered content of one view. Most views draw nothing, a plain colour, or a line of text in a
// wide box, and the firmware's allocator is slow, so a surface keeps only the pixels that it needs.
class CViewSurface {
 public:
  // Transparent, with a pixel for each of the view's. Null for a size without area or when memory
  // runs out.
  static std::unique_ptr<CViewSurface> Create(int32_t width, int32_t height);

  // Shows `picture` as it is, without a copy. The picture outlives the surface, and only the part
  // of it that it had then shows should it change size.
  static std::unique_ptr<CViewSurface> Show(const kit::Bitmap& picture);

  // What `draw` paints over `background` in a view of that size; null when that is nothing.
  // `draw` paints on `scratch`, which grows to the largest view so far and is left transparent.
  static std::unique_ptr<CViewSurface> Capture(kit::Bitmap& scratch, int32_t width, int32_t height,
                                               kit::Color background,
                                               const std::function<void(kit::Canvas&)>& draw);

  // The part of the view that the surface covers.
  const kit::IntRect& GetArea() const { return area_; }
  // The surface's own pixels of that part; empty for a plain colour or a picture that it shows.
  kit::Bitmap& GetBitmap() { return bitmap_; }
  bool IsOpaque() const { return Shown().IsOpaque() || kit::AlphaOf(color_) == kit::kOpaque; }
  // Lets the pixels be copied instead of blended, if they all are opaque.
  void DetectOpacity();

  // `corner` is where the view's top left corner goes.
  void PaintOn(kit::Canvas& canvas, kit::Point corner, const kit::Paint& paint = {}) const;

 private:
  const kit::Bitmap& Shown() const { return shown_ ? *shown_ : bitmap_; }

  kit::IntRect area_;
  kit::Bitmap bitmap_;
  const kit::Bitmap* shown_ = nullptr;
  kit::Color color_ = kit::kTransparent;
};
