/*
 * Paints a view tree into a canvas from bottom to top, leaving out what an opaque view would hide
 * anyway. Composite first lets FindCover look for one view that fills the whole area, and Paint
 * then skips everything until it reaches that view. Position, clipping and alpha are passed down
 * the recursion. A view with a cached composite is painted by a second compositor into its own
 * bitmap, which is then drawn as one picture.
 */
#include "gui/toolkit/views/view_compositor.h"

#include <optional>

#include "gui/toolkit/views/view.h"
#include "gui/toolkit/views/view_surface.h"
#include "platform/kit/blur.h"

namespace {

constexpr int kBlurBehindRadius = 10;
constexpr kit::IntRect kEverywhere = kit::IntRect{}.Outset(1 << 28);

kit::Point CornerOf(const CView& view) {
  return kit::PointAt(view.GetScreenX(), view.GetScreenY());
}

kit::IntRect SurfaceOnScreen(const CView& view) {
  return view.GetSurface()->GetArea().Offset(view.GetScreenX(), view.GetScreenY());
}

}  // namespace

void ViewCompositor::Composite(CView& root, const kit::IntRect& area) {
  if (area.IsEmpty()) return;
  const uint8_t alpha = root.parent_ ? root.parent_->GetEffectiveAlpha() : kit::kOpaque;
  cover_ = alpha == kit::kOpaque ? FindCover(root, area) : nullptr;

  const kit::ScopedCanvasState state(canvas_);
  canvas_.ClipRect(kit::ToRect(area));
  Paint(root, area, alpha);
}

bool ViewCompositor::Covers(const CView& root, const kit::IntRect& area) const {
  const uint8_t alpha = root.parent_ ? root.parent_->GetEffectiveAlpha() : kit::kOpaque;
  return !area.IsEmpty() && alpha == kit::kOpaque && FindCover(root, area);
}

bool ViewCompositor::IsComposited(const CView& view) const {
  return view.visible_ && view.GetPixelBounds().Overlaps(clip_);
}

// Searches from the top down, children before their parent, since they are painted over it. One
// view must fill the area alone: two opaque halves side by side do not count. Rotated, translucent
// and cached views are ruled out with their subtrees.
const CView* ViewCompositor::FindCover(const CView& view, const kit::IntRect& area) const {
  if (!IsComposited(view) || view.alpha_ != kit::kOpaque || view.rotation_ != 0 ||
      view.cache_composite_) {
    return nullptr;
  }
  if (view.clip_children_ && !view.GetPixelBounds().Contains(area)) return nullptr;

  for (const CView* child = view.last_child_; child; child = child->previous_sibling_) {
    if (const CView* cover = FindCover(*child, area)) return cover;
  }
  const bool opaque = view.surface_ && view.surface_->IsOpaque() && !view.use_color_matrix_;
  return opaque && SurfaceOnScreen(view).Contains(area) ? &view : nullptr;
}

void ViewCompositor::Paint(CView& view, kit::IntRect area, uint8_t inherited_alpha) {
  if (&view == cover_) {
    cover_ = nullptr;
  } else if (cover_) {
    // Until the cover is reached, only its ancestors are entered, for the clipping they apply;
    // whatever else comes before it would be painted over.
    if (!cover_->IsDescendantOf(&view)) return;
  } else if (view.visible_ && view.blur_behind_ && !fills_cache_) {
    kit::BoxBlur(canvas_.Target(), kBlurBehindRadius);
  }
  if (!IsComposited(view)) return;
  // Multiplied before dividing, in int, so nothing overflows. If kOpaque is 255, 128 below 128
  // gives 64.
  const auto alpha = static_cast<uint8_t>(view.alpha_ * inherited_alpha / kit::kOpaque);

  std::optional<kit::ScopedCanvasState> state;
  if (view.clip_children_) {
    area = area.Intersection(view.GetPixelBounds());
    if (area.IsEmpty()) return;
    state.emplace(canvas_);
    canvas_.ClipRect(view.GetBounds());
  }
  if (view.rotation_ != 0) {
    if (!state) state.emplace(canvas_);
    canvas_.Rotate(static_cast<float>(view.rotation_),
                   CornerOf(view) + kit::PointAt(view.pivot_x_, view.pivot_y_));
    area = kEverywhere;  // From here on only the canvas knows what is visible.
  }

  if (view.cache_composite_) {
    PaintFromCache(view, alpha);
  } else {
    PaintContents(view, area, alpha);
  }
}

void ViewCompositor::PaintContents(CView& view, const kit::IntRect& area, uint8_t alpha) {
  // A cover still pending here lies further down and will hide this view's own surface.
  if (!cover_) PaintSurface(view, area, alpha);
  for (CView* child : view.GetChildren()) Paint(*child, area, alpha);
}

void ViewCompositor::PaintSurface(const CView& view, const kit::IntRect& area, uint8_t alpha) {
  if (!view.surface_ || alpha == 0 || !SurfaceOnScreen(view).Overlaps(area)) return;
  kit::Paint paint = kit::AlphaPaint(alpha);
  if (view.use_color_matrix_) paint.color_matrix = view.color_matrix_.get();
  view.surface_->PaintOn(canvas_, CornerOf(view), paint);
}

void ViewCompositor::PaintFromCache(CView& view, uint8_t alpha) {
  // Views off the screen have no surfaces, so the cache is good only for the part that it saw.
  const kit::IntRect shown = view.GetPixelBounds().Intersection(clip_);
  // Kept relative to the view, so a move that leaves the same part showing reuses the cache. A
  // view 50 wide moved from x 10 to 40 inside the clip keeps the part 0 to 50.
  const kit::IntRect part = shown.Offset(-view.screen_x_, -view.screen_y_);

  if (!view.cache_ || !view.cache_valid_ || view.cached_part_ != part) {
    if (!view.cache_) view.cache_ = CViewSurface::Create(view.width_, view.height_);
    if (!view.cache_) return;
    view.cache_->GetBitmap().Erase();

    kit::Canvas canvas(view.cache_->GetBitmap());
    canvas.Translate(-CornerOf(view).x, -CornerOf(view).y);
    ViewCompositor filler(canvas, shown);
    filler.fills_cache_ = true;
    // Paint would find cache_composite_ set and come back here without end. The contents are
    // stored at full opacity, so a change of alpha needs no new cache.
    filler.PaintContents(view, view.GetPixelBounds(), kit::kOpaque);
    view.cache_valid_ = true;
    view.cached_part_ = part;
  }
  view.cache_->PaintOn(canvas_, CornerOf(view), kit::AlphaPaint(alpha));
}
