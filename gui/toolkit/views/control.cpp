#include "gui/toolkit/views/control.h"

#include "platform/kit/canvas.h"

namespace {

// The shadow fades out this far inside the view's edge.
constexpr int32_t kShadowClearance = 2;

}  // namespace

CControl::CControl(CView* parent) {
  CView* view = CreateView(parent);
  view->SetHasContent(true);
  drag_tracker_.SetTarget(view);
  resize_tracker_.SetTarget(view);
  scroll_animator_.SetTarget(view);

  content_view_ = CView::Create(view);
  content_view_->SetClipChildren(true);
  content_view_->SetPosition(horizontal_padding_, vertical_padding_);
}

void CControl::Draw(kit::Canvas& canvas) {
  const CView* view = GetView();
  const kit::Rect frame =
      kit::ToRect(kit::IntRect::FromSize(view->GetWidth(), view->GetHeight()).Inset(frame_inset_));
  if (frame.IsEmpty()) return;
  const auto radius = static_cast<float>(corner_radius_);

  if (view->GetShadow()) {
    const kit::Blur blur{static_cast<float>(frame_inset_ - kShadowClearance),
                         kit::BlurStyle::kOuter};
    canvas.DrawRoundRect(frame, radius, {.color = shadow_color_, .anti_alias = true, .blur = blur});
  }
  if (view->GetFilled()) {
    canvas.DrawRoundRect(frame, radius, {.color = fill_color_, .anti_alias = true});
  }
  if (view->GetBordered()) {
    // Through the centres of the frame's outermost pixels, where the line is sharp.
    canvas.DrawRoundRect(frame.Inset(0.5f), radius,
                         {.color = frame_color_,
                          .style = kit::PaintStyle::kStroke,
                          .stroke_width = 1,
                          .anti_alias = true});
  }
}

void CControl::OnPointerDown(const PointerEvent& event) {
  if (draggable_) {
    GetView()->BringToFront();
    drag_tracker_.Begin();
  } else if (resizable_) {
    resize_tracker_.Begin();
  } else if (flingable_) {
    scroll_animator_.Begin();
  } else {
    CComponent::OnPointerDown(event);
  }
}

void CControl::OnPointerUp(const PointerEvent& event) {
  if (draggable_) {
    drag_tracker_.End();
    CComponent::OnPointerUp(event);
  } else if (resizable_) {
    resize_tracker_.End();
  } else if (flingable_) {
    scroll_animator_.StartFling();
  } else {
    CComponent::OnPointerUp(event);
  }
}

// A view that follows its children must end where its content does, or each would chase the other.
void CControl::OnWidthChanged() {
  const CView* view = GetView();
  const bool follows = view->GetAutoSize() || view->GetAutoWidth();
  const int32_t inset = follows ? content_view_->GetX() : 2 * horizontal_padding_;
  content_view_->SetWidth(view->GetWidth() - inset);
}

void CControl::OnHeightChanged() {
  const CView* view = GetView();
  const bool follows = view->GetAutoSize() || view->GetAutoHeight();
  const int32_t inset = follows ? content_view_->GetY() : 2 * vertical_padding_;
  content_view_->SetHeight(view->GetHeight() - inset);
}

void CControl::OnActiveMarkChanged() { active_mark_ = GetView()->GetIsActiveLeaf(); }
