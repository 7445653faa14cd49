// A view's position and size, and the layout of its children.
#include <algorithm>

#include "gui/toolkit/views/view.h"
#include "gui/toolkit/views/view_surface.h"
#include "gui/toolkit/views/window_manager.h"

namespace {

// A round that moves children is followed by one that finds them in place. More are needed only
// when children resize as they move.
constexpr int kMaxArrangeRounds = 8;

int32_t AlignedPosition(ViewAlign align, int32_t room, int32_t size, int32_t margin) {
  switch (align) {
    case ViewAlign::kCentre:
      return (room - size) / 2;
    case ViewAlign::kFar:
      return room - margin - size;
    default:
      return margin;
  }
}

bool IsAligned(ViewAlign align) { return align >= ViewAlign::kNear && align <= ViewAlign::kFar; }

// The near edge wins when both cannot be inside.
int32_t ShiftInside(int32_t near, int32_t far, int32_t near_limit, int32_t far_limit) {
  if (near < near_limit) return near_limit - near;
  return std::min(0, far_limit - far);
}

}  // namespace

bool CView::ContainsPoint(int32_t screen_x, int32_t screen_y) const {
  return screen_x >= screen_x_ && screen_x < GetScreenRight() && screen_y >= screen_y_ &&
         screen_y < GetScreenBottom();
}

bool CView::IntersectsScreen() const {
  const CView* root = CWindowManager::Instance().GetRootView();
  return root && GetPixelBounds().Overlaps(root->GetPixelBounds());
}

void CView::SetX(int32_t x) {
  const bool changed = std::exchange(x_, x) != x;
  Reposition();
  FinishMove(kViewChangeX, &CComponent::OnXChanged, changed);
}

void CView::SetY(int32_t y) {
  const bool changed = std::exchange(y_, y) != y;
  Reposition();
  FinishMove(kViewChangeY, &CComponent::OnYChanged, changed);
}

void CView::SetPosition(int32_t x, int32_t y) {
  const bool x_changed = std::exchange(x_, x) != x;
  const bool y_changed = std::exchange(y_, y) != y;
  Reposition();
  FinishMove(kViewChangeX, &CComponent::OnXChanged, x_changed);
  FinishMove(kViewChangeY, &CComponent::OnYChanged, y_changed);
}

void CView::SetOrigin(CView* origin) {
  origin_ = origin;
  MarkDirty();
  SetPosition(x_, y_);
}

// Layouts set every child's position again and again, so staying in place must cost no repaint.
void CView::Reposition() {
  const int32_t origin_x = origin_ ? origin_->screen_x_ : 0;
  const int32_t origin_y = origin_ ? origin_->screen_y_ : 0;
  if (screen_x_ == origin_x + x_ && screen_y_ == origin_y + y_) return;

  // The view's own picture moves with it unchanged.
  const bool cache_was_valid = cache_valid_;
  InvalidateSubtree();
  UpdateScreenPosition();
  InvalidateSubtree();
  cache_valid_ = cache_was_valid;
}

void CView::UpdateScreenPosition() {
  screen_x_ = (origin_ ? origin_->screen_x_ : 0) + x_;
  screen_y_ = (origin_ ? origin_->screen_y_ : 0) + y_;
  // It may have come onto the screen, off which it gave up its surface.
  if (dirty_ && has_content_ && visible_) CWindowManager::Instance().RequestRender();
  for (CView* child : GetChildren()) child->UpdateScreenPosition();
}

void CView::FinishMove(ViewChange change, void (CComponent::*handler)(), bool changed) {
  NotifyObservers(change);
  if (component_) (component_->*handler)();
  if (changed && parent_) parent_->ChildGeometryChanged(!floating_);
}

void CView::SetWidth(int32_t width) {
  Resize(width_, width, kViewChangeWidth, &CComponent::OnWidthChanged);
}

void CView::SetHeight(int32_t height) {
  Resize(height_, height, kViewChangeHeight, &CComponent::OnHeightChanged);
}

void CView::SetSize(int32_t width, int32_t height) {
  SetWidth(width);
  SetHeight(height);
}

void CView::Resize(int32_t& extent, int32_t value, ViewChange change,
                   void (CComponent::*handler)()) {
  const bool changed = extent != value;
  if (changed) {
    SetPaintProperty(extent, value);
    surface_.reset();
    cache_.reset();
  }
  ArrangeChildren();
  if (parent_) parent_->LayoutChanged();
  ApplyAlignment();
  MarkDirty();
  NotifyObservers(change);
  if (component_) (component_->*handler)();
  if (changed && parent_) parent_->ChildGeometryChanged(!floating_);
  if (keep_inside_clip_) KeepInsideClip();
}

void CView::SetHorizontalAlign(ViewAlign align) {
  horizontal_align_ = align;
  ApplyAlignment();
  MarkDirty();
}

void CView::SetVerticalAlign(ViewAlign align) {
  vertical_align_ = align;
  ApplyAlignment();
  MarkDirty();
}

void CView::ApplyAlignment() {
  if (parent_ && IsAligned(horizontal_align_)) {
    SetX(AlignedPosition(horizontal_align_, parent_->width_, width_, margin_x_));
  }
  if (parent_ && IsAligned(vertical_align_)) {
    SetY(AlignedPosition(vertical_align_, parent_->height_, height_, margin_y_));
  }
  for (CView* child : GetChildren()) child->ApplyAlignment();
}

CView* CView::GetClipAncestor() const {
  for (CView* view = parent_; view; view = view->parent_) {
    if (view->clip_children_) return view;
  }
  return CWindowManager::Instance().GetRootView();
}

void CView::KeepInsideClip() {
  const CView* ancestor = GetClipAncestor();
  if (!ancestor) return;
  const kit::IntRect clip = ancestor->GetPixelBounds();
  const kit::IntRect own = GetPixelBounds();
  if (clip.Contains(own)) return;
  SetPosition(x_ + ShiftInside(own.left, own.right, clip.left, clip.right),
              y_ + ShiftInside(own.top, own.bottom, clip.top, clip.bottom));
}

void CView::SetLayout(CLayout* layout) {
  if (!layout) return;
  layout->AddRef();
  if (CLayout* previous = std::exchange(layout_, layout)) previous->Release();
  ArrangeChildren();
}

// Each child that the layout moves asks for the layout again. Answering at once would nest as deep
// as there are children, so the requests are noted and served afterwards.
void CView::ArrangeChildren() {
  if (!layout_) return;
  arrange_again_ = true;
  if (arranging_) return;

  arranging_ = true;
  for (int round = 0; round < kMaxArrangeRounds && std::exchange(arrange_again_, false); ++round) {
    layout_->Arrange(this);
  }
  arranging_ = false;
  if (std::exchange(resize_after_arranging_, false)) SizeToChildren();
}

void CView::LayoutChanged() {
  ArrangeChildren();
  NotifyObservers(kViewChangeLayout);
}

void CView::ChildGeometryChanged(bool relayout) {
  if (arranging_) {
    resize_after_arranging_ = true;
  } else {
    SizeToChildren();
  }
  if (relayout) LayoutChanged();
}

void CView::SizeToChildren() {
  const auto reach = [this](int32_t CView::* position, int32_t CView::* size) {
    int32_t furthest = 0;
    for (const CView* child : GetChildren()) {
      if (child->visible_) furthest = std::max(furthest, child->*position + child->*size);
    }
    return furthest;
  };
  if (auto_size_ || auto_width_) {
    const int32_t width = leading_pad_ + trailing_pad_ + reach(&CView::x_, &CView::width_);
    if (width != width_) SetWidth(width);
  }
  if (auto_size_ || auto_height_) {
    const int32_t height = reach(&CView::y_, &CView::height_);
    if (height != height_) SetHeight(height);
  }
}
