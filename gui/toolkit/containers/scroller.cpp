#include "gui/toolkit/containers/scroller.h"

#include <algorithm>

#include "gui/toolkit/items/navigation_keys.h"
#include "platform/kit/canvas.h"

namespace {

constexpr int32_t kBarInset = 10;  // From the right edge to the bar's left side.
constexpr int32_t kBarWidth = 3;
constexpr int32_t kFallbackThumbLength = 10;

}  // namespace

CScroller::CScroller(CView* parent, MotionAxis direction)
    : direction_(direction), animator_(direction) {
  CView* view = CreateView(parent);
  view->SetClipChildren(true);
  view->SetAcceptsPointer(true);
  view->SetHasContent(true);
  // A move or resize of the content is a change of this view's layout, which has the bit of y.
  view->Observe(kViewChangeY, [view] { view->MarkDirty(); });
}

void CScroller::SetContent(CView* content) {
  content_ = content;
  animator_.SetTarget(content);
  UpdateBounds();
  content->Observe(kViewChangeSize, [this] { UpdateBounds(); });
}

void CScroller::UpdateBounds() {
  if (!content_) return;
  const int32_t min_y = GetView()->GetHeight() - content_->GetHeight();
  animator_.SetXLimits({GetView()->GetWidth() - content_->GetWidth(), 0});
  animator_.SetYLimits({min_y, 0});

  // Content that shrinks while it is scrolled would leave the viewport empty.
  const bool shrank = content_->GetHeight() < std::exchange(content_height_, content_->GetHeight());
  if (shrank && content_->GetY() < std::min(min_y, 0)) content_->SetY(std::min(min_y, 0));
}

void CScroller::Draw(kit::Canvas& canvas) {
  if (direction_ != MotionAxis::kY || !content_) return;
  const int64_t height = GetView()->GetHeight();
  const int64_t content_height = content_->GetHeight();
  if (content_height <= height) return;

  int64_t length = height - (content_height - height) * height / content_height;
  if (length == 0) length = kFallbackThumbLength;
  const int64_t top = std::min(-(content_->GetY() * height / content_height), height - length);
  canvas.DrawRect(kit::Rect::FromXywh(GetView()->GetWidth() - kBarInset, top, kBarWidth, length),
                  {.color = kit::kWhite});
}

void CScroller::OnPointerDown(const PointerEvent&) { animator_.Begin(); }

void CScroller::OnPointerUp(const PointerEvent& event) {
  animator_.StartFling();
  CComponent::OnPointerUp(event);
}

void CScroller::OnCommand(GuiCommand command) {
  if (KeyOfCommand(command) || command == GuiCommand::kRestoreItemOrder ||
      command == GuiCommand::kRevealFocus || command == GuiCommand::kFocusGained ||
      command == GuiCommand::kFocusLost) {
    GetView()->SendCommandToAncestor(command);
  }
}
