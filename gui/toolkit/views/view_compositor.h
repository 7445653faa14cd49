#pragma once

#include <cstdint>

#include "platform/kit/canvas.h"

class CView;

// Paints the surfaces of a view tree inside one rectangle, bottom to top. Screens stay stacked on
// the desktop, so it starts at the topmost view that hides everything below it there.
class ViewCompositor {
 public:
  // Both the canvas and `clip` are in screen coordinates. A view with no part inside `clip` is left
  // out together with its subtree.
  ViewCompositor(kit::Canvas& canvas, const kit::IntRect& clip) : canvas_(canvas), clip_(clip) {}

  void Composite(CView& root, const kit::IntRect& area);
  // Whether a view of the tree hides everything below it in `area`, so that Composite paints over
  // all that the canvas held there.
  bool Covers(const CView& root, const kit::IntRect& area) const;

 private:
  bool IsComposited(const CView& view) const;
  const CView* FindCover(const CView& view, const kit::IntRect& area) const;

  // Nothing outside `area` will be seen.
  void Paint(CView& view, kit::IntRect area, uint8_t inherited_alpha);
  void PaintContents(CView& view, const kit::IntRect& area, uint8_t alpha);
  void PaintSurface(const CView& view, const kit::IntRect& area, uint8_t alpha);
  void PaintFromCache(CView& view, uint8_t alpha);

  kit::Canvas& canvas_;
  kit::IntRect clip_;
  const CView* cover_ = nullptr;  // Nothing is painted until this view is reached.
  bool fills_cache_ = false;
};
