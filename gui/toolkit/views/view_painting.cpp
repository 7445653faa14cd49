// A view's own content, and the areas of the screen that its changes make stale.
#include "gui/toolkit/runtime/image_cache.h"
#include "gui/toolkit/views/view.h"
#include "gui/toolkit/views/view_compositor.h"
#include "gui/toolkit/views/view_surface.h"
#include "gui/toolkit/views/window_manager.h"
#include "platform/kit/canvas.h"

void CView::SetBackgroundColor(uint32_t argb) {
  if (has_content_ && background_color_ == argb) return;
  background_color_ = argb;
  has_content_ = true;
  MarkDirty();
}

void CView::SetForegroundColor(uint32_t argb) {
  if (has_content_ && foreground_color_ == argb) return;
  foreground_color_ = argb;
  has_content_ = true;
  MarkDirty();
}

void CView::SetContentFlag(bool& flag, bool on) {
  if (has_content_ && flag == on) return;
  flag = on;
  has_content_ |= on;
  MarkDirty();
}

void CView::SetContentScale(float scale) {
  content_scale_ = scale;
  MarkDirty();
}

void CView::SetSpareFloat(float value) {
  spare_float_ = value;
  MarkDirty();
}

void CView::SetImage(const kit::Bitmap* image) {
  if (std::exchange(image_, image) != image) MarkDirty();
}

void CView::SetImageFile(std::string_view path) {
  SetImage(CImageCache::Instance().GetByPath(path));
}

void CView::SetImageResource(const EFI_GUID& source, uint16_t id) {
  SetImage(CImageCache::Instance().GetByResourceId(source, id));
}

void CView::SetImageFromMemory(ByteView pixels, const EFI_GUID& key) {
  // The cache keeps the same bitmap and changes its pixels.
  image_ = CImageCache::Instance().GetFromMemory(pixels, width_, height_, key);
  MarkDirty();
}

void CView::SetVisible(bool visible) {
  if (visible_ != visible) MarkDirty();
  SetPaintProperty(visible_, visible);
  ArrangeChildren();
  NotifyObservers(kViewChangeContent);
  if (parent_) parent_->LayoutChanged();
}

void CView::SetAlpha(uint8_t alpha) { SetPaintProperty(alpha_, alpha); }

uint8_t CView::GetEffectiveAlpha() const {
  uint32_t alpha = alpha_;
  for (const CView* view = parent_; view; view = view->parent_) {
    alpha = alpha * view->alpha_ / kit::kOpaque;
  }
  return static_cast<uint8_t>(alpha);
}

void CView::SetClipChildren(bool clip) {
  SetPaintProperty(clip_children_, clip);
  MarkDirty();
}

void CView::SetCacheComposite(bool on) {
  SetPaintProperty(cache_composite_, on);
  cache_.reset();
}

void CView::SetBlurBehind(bool on) {
  blur_in_use_ |= on;
  SetPaintProperty(blur_behind_, on);
}

void CView::SetUseColorMatrix(bool use) {
  use_color_matrix_ = use;
  MarkDirty();
}

void CView::SetColorMatrix(const kit::ColorMatrix& matrix) {
  color_matrix_ = std::make_unique<kit::ColorMatrix>(matrix);
  Invalidate();
}

void CView::MarkDirty() { CWindowManager::Instance().InvalidateContent(this); }

void CView::ContentChanged() {
  NotifyObservers(kViewChangeContent);
  dirty_ = true;
}

void CView::Render() {
  if (ReleaseIfHidden()) return;
  may_hold_surfaces_ = true;
  if (dirty_ && has_content_) RenderContent();
  for (CView* child : GetChildren()) child->Render();
}

void CView::RenderContent() {
  const kit::IntRect old_area = surface_ ? surface_->GetArea() : kit::IntRect{};
  const bool shows_image = show_image_ && image_;

  if (ShowsPictureAsItIs()) {
    surface_ = CViewSurface::Show(*image_);
  } else if (!shows_image && !keep_content_ && !opaque_ && !use_color_matrix_) {
    surface_ = CViewSurface::Capture(CWindowManager::Instance().GetCaptureScratch(), width_,
                                     height_, background_color_,
                                     [this](kit::Canvas& canvas) { DrawContent(canvas); });
  } else if (EnsureWholeSurface()) {
    kit::Bitmap& bitmap = surface_->GetBitmap();
    if (!keep_content_) bitmap.Erase();
    kit::Canvas canvas(bitmap);
    canvas.DrawColor(background_color_);
    DrawContent(canvas);
    opaque_ ? bitmap.SetOpaque(true) : surface_->DetectOpacity();
  }
  dirty_ = false;

  const kit::IntRect changed = surface_ ? old_area.Union(surface_->GetArea()) : old_area;
  InvalidateArea(changed.Offset(screen_x_, screen_y_));
}

bool CView::ShowsPictureAsItIs() const {
  if (!show_image_ || !image_ || component_ || keep_content_ || content_scale_ != 1.0f)
    return false;
  if (kit::AlphaOf(background_color_) != 0) return false;
  // A view that vouches for its opacity is copied to the screen, so its picture must be opaque.
  return image_->Width() == width_ && image_->Height() == height_ &&
         (!opaque_ || image_->IsOpaque());
}

void CView::DrawContent(kit::Canvas& canvas) {
  if (content_scale_ != 1.0f) canvas.Scale(content_scale_, content_scale_);
  if (show_image_ && image_) canvas.DrawBitmapRect(*image_, kit::Rect::FromSize(width_, height_));
  if (component_) component_->Draw(canvas);
}

bool CView::EnsureWholeSurface() {
  if (surface_ && surface_->GetBitmap().Bounds() == kit::IntRect::FromSize(width_, height_)) {
    return true;
  }
  std::unique_ptr<CViewSurface> whole = CViewSurface::Create(width_, height_);
  if (!whole) return false;
  if (surface_) {
    kit::Canvas canvas(whole->GetBitmap());
    surface_->PaintOn(canvas, {});
  }
  surface_ = std::move(whole);
  return true;
}

std::span<kit::Pixel> CView::GetPixels() {
  has_content_ = true;
  if (!EnsureWholeSurface()) return {};
  for (CView* view = this; view; view = view->parent_) view->may_hold_surfaces_ = true;
  surface_->GetBitmap().SetOpaque(opaque_);
  return surface_->GetBitmap().Pixels();
}

bool CView::ReleaseIfHidden() {
  const CView* root = CWindowManager::Instance().GetRootView();
  if (!root) return false;
  const bool off_screen = (screen_x_ < 0 && GetScreenRight() < 0) || screen_x_ > root->width_ ||
                          (screen_y_ < 0 && GetScreenBottom() < 0) || screen_y_ > root->height_;
  if (visible_ && !off_screen) return false;
  DropSurfaces();
  return true;
}

void CView::ReleaseSurfaces() {
  DropSurfaces();
  CWindowManager::Instance().RequestRender();
}

void CView::DropSurfaces() {
  if (!std::exchange(may_hold_surfaces_, false)) return;
  dirty_ |= surface_ != nullptr;
  surface_.reset();
  cache_.reset();
  for (CView* child : GetChildren()) child->DropSurfaces();
}

void CView::Composite(kit::Canvas& canvas, std::span<const GuiRect> rectangles, const GuiRect& clip,
                      int32_t offset_x, int32_t offset_y) {
  const kit::ScopedCanvasState state(canvas);
  canvas.Translate(static_cast<float>(-offset_x), static_cast<float>(-offset_y));
  for (const GuiRect& rectangle : rectangles) {
    ViewCompositor(canvas, kit::Round(clip)).Composite(*this, kit::Round(rectangle));
  }
}

void CView::ClearCache() {
  for (CView* view = this; view; view = view->parent_) view->cache_valid_ = false;
}

bool CView::SubtreeBlursBehind() const {
  if (!blur_in_use_ || !visible_) return false;
  if (blur_behind_) return true;
  for (const CView* child : GetChildren()) {
    if (child->SubtreeBlursBehind()) return true;
  }
  return false;
}

bool CView::IsWithinLive() const {
  for (const CView* view = this; view; view = view->parent_) {
    if (view->live_) return true;
  }
  return false;
}

bool CView::IsShown() const {
  const CView* view = this;
  while (view->visible_ && view->parent_) view = view->parent_;
  return view->visible_ && view == CWindowManager::Instance().GetRootView();
}

kit::IntRect CView::GetOwnArea() const {
  return outset_enabled_ ? GetPixelBounds().Outset(std::max(outset_, 0)) : GetPixelBounds();
}

// Where an area of this view ends up once the view's rotation and clip have been applied.
kit::IntRect CView::AreaInParent(kit::IntRect area) const {
  if (area.IsEmpty()) return {};
  if (rotation_ != 0) {
    const kit::Matrix turn = kit::Matrix::Rotation(
        static_cast<float>(rotation_), kit::PointAt(screen_x_ + pivot_x_, screen_y_ + pivot_y_));
    // Filtering spreads the edge by a pixel.
    area = kit::RoundOut(turn.MapBounds(kit::ToRect(area.Outset(1)))).Outset(1);
  }
  return clip_children_ ? area.Intersection(GetOwnArea()) : area;
}

kit::IntRect CView::GetSubtreeArea() const {
  if (!visible_) return {};
  if (clip_children_) return GetOwnArea();
  kit::IntRect area = GetOwnArea();
  for (const CView* child : GetChildren()) area = area.Union(child->GetSubtreeArea());
  return AreaInParent(area);
}

void CView::Invalidate() { InvalidateArea(GetOwnArea()); }

void CView::InvalidateArea(const kit::IntRect& area) {
  ClearCache();
  if (IsShown()) InvalidateThroughAncestors(AreaInParent(area));
}

void CView::InvalidateSubtree() {
  ClearCache();
  if (!IsShown()) return;
  if (SubtreeBlursBehind()) CWindowManager::Instance().InvalidateScreen();
  InvalidateThroughAncestors(GetSubtreeArea());
}

void CView::InvalidateThroughAncestors(kit::IntRect area_in_parent) {
  for (const CView* view = parent_; view; view = view->parent_) {
    area_in_parent = view->AreaInParent(area_in_parent);
  }
  CWindowManager::Instance().InvalidateViewArea(*this, area_in_parent);
}
