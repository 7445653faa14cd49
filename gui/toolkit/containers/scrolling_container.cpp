#include "gui/toolkit/containers/scrolling_container.h"

#include "gui/toolkit/containers/focus_search.h"
#include "gui/toolkit/runtime/screen_scale.h"

CScrollingContainer::CScrollingContainer(CView* parent)
    : CSetupItem(parent),
      scroller_(CreateComponent<CScroller>(GetContentView(), MotionAxis::kBoth)),
      list_view_(CView::Create(scroller_->GetView())) {
  scroller_->SetContent(list_view_);
}

void CScrollingContainer::OnWidthChanged() {
  CControl::OnWidthChanged();
  scroller_->GetView()->SetWidth(GetContentView()->GetWidth());
}

void CScrollingContainer::OnHeightChanged() {
  CControl::OnHeightChanged();
  scroller_->GetView()->SetHeight(GetContentView()->GetHeight());
}

int32_t CScrollingContainer::ScaledAlongAxis(int32_t pixels) const {
  return GetAxis() == ScrollAxis::kVertical ? GuiScaledY(pixels) : GuiScaledX(pixels);
}

void CScrollingContainer::Reveal(CView* item) {
  if (!item || !item->IsDescendantOf(list_view_)) return;
  FinishScrolling();
  const kit::IntRect place = item->GetPixelBounds();
  const kit::IntRect viewport = GetContentView()->GetPixelBounds();
  const bool vertical = GetAxis() == ScrollAxis::kVertical;
  const bool before = vertical ? place.top < viewport.top : place.left < viewport.left;
  const bool beyond = vertical ? place.bottom > viewport.bottom : place.right > viewport.right;
  if (!before && !beyond) return;

  scroller_->StopFling();
  ScrollIntoView(list_view_, item, GetContentView(), ScaledAlongAxis(container_.spacing), GetAxis(),
                 before ? ScrollEdge::kNear : ScrollEdge::kFar);
}

bool CScrollingContainer::RevealAndFocus(CView* item) {
  Reveal(item);
  return FocusIfFound(item);
}

bool CScrollingContainer::FocusHome() {
  if (!FocusIfFound(FindFocusable(FocusDirection::kFirstEnabled))) return false;
  Reveal(list_view_->GetFirstChild());
  return true;
}

bool CScrollingContainer::FocusEnd() {
  return RevealAndFocus(FindFocusable(FocusDirection::kLastEnabled));
}
