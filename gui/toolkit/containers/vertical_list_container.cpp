#include "gui/toolkit/containers/vertical_list_container.h"

#include <algorithm>

#include "gui/toolkit/input/input_manager.h"
#include "gui/toolkit/items/navigation_keys.h"
#include "gui/toolkit/runtime/screen_scale.h"

namespace {

void Focus(CView* view) { CInputManager::Instance().SetFocus(view); }

CView* FirstVisible(CView* view, CView* (CView::*step)() const) {
  while (view && !view->GetVisible()) view = (view->*step)();
  return view;
}

}  // namespace

CVerticalListContainer::CVerticalListContainer(CView* parent)
    : CSetupItem(parent),
      scroller_(CreateComponent<CScroller>(GetContentView(), MotionAxis::kY)),
      list_view_(CScrollContentView::Create(scroller_->GetView())),
      layout_(list_view_->CreateLayout<CLinearLayout>(Orientation::kVertical)) {
  SetClassId(&kClassId);
  scroller_->SetContent(list_view_);
  list_view_->SetAutoHeight(true);
  // Showing, hiding or removing the last item moves no other, yet it changes the height.
  list_view_->Observe(kViewChangeLayout, [this] { list_view_->SizeToChildren(); });
}

void CVerticalListContainer::ApplyLayoutProperties(LayoutProperties properties) {
  CSetupItem::ApplyLayoutProperties(properties);
  layout_->SetStartOffset(GuiScaledX(container_.start_offset));
  layout_->SetSpacing(GuiScaledX(container_.spacing));
  list_view_->ArrangeChildren();
}

void CVerticalListContainer::OnWidthChanged() {
  CSetupItem::OnWidthChanged();
  const int32_t width = GetViewport()->GetWidth();
  if (!list_view_->GetAutoWidth()) list_view_->SetWidth(width);
  scroller_->GetView()->SetWidth(width);
}

void CVerticalListContainer::OnHeightChanged() {
  CSetupItem::OnHeightChanged();
  const int32_t height = GetViewport()->GetHeight();
  if (!list_view_->GetAutoHeight()) list_view_->SetHeight(height);
  scroller_->GetView()->SetHeight(height);
}

bool CVerticalListContainer::OnKey(ActionCode code) {
  using Move = void (CVerticalListContainer::*)();
  static constexpr std::pair<ActionCode, Move> kMoves[] = {
      {ActionCode::kUp, &CVerticalListContainer::MoveUp},
      {ActionCode::kDown, &CVerticalListContainer::MoveDown},
      {ActionCode::kPageUp, &CVerticalListContainer::PageUp},
      {ActionCode::kPageDown, &CVerticalListContainer::PageDown},
      {ActionCode::kHome, &CVerticalListContainer::MoveHome},
      {ActionCode::kEnd, &CVerticalListContainer::MoveEnd},
      {ActionCode::kEndKeepFocus, &CVerticalListContainer::MoveEndKeepingFocus},
  };
  for (const auto& [key, move] : kMoves) {
    if (key != code) continue;
    // A held key repeats faster than the list scrolls; each move starts where the last one ends.
    scroller_->StopFling();
    FinishScrolling();
    (this->*move)();
    return true;
  }
  return false;
}

void CVerticalListContainer::OnCommand(GuiCommand command) {
  switch (command) {
    case GuiCommand::kRestoreItemOrder:
      RestoreItemOrder();
      GetView()->MarkDirty();
      break;
    case GuiCommand::kRevealFocus:
      RevealLastFocusedView();
      break;
    case GuiCommand::kFocusGained:
      AdoptFocusedChild();
      GetView()->MarkActiveLeaf();
      break;
    case GuiCommand::kFocusLost:
      break;
    default:
      if (const auto key = KeyOfCommand(command); !key || !OnKey(*key)) {
        GetView()->SendCommandToAncestor(command);
      }
  }
}

void CVerticalListContainer::Reveal(CView* item, int32_t margin, ScrollEdge edge) {
  ScrollIntoView(list_view_, item, GetViewport(), margin, ScrollAxis::kVertical, edge);
}

void CVerticalListContainer::ShowItem(CView* item) {
  if (!item || !item->IsDescendantOf(list_view_) || !Overflows()) return;
  const CView* viewport = GetViewport();
  const int32_t margin = GuiScaledY(container_.spacing);
  if (item->GetScreenBottom() > viewport->GetScreenBottom()) {
    Reveal(item, margin, ScrollEdge::kFar);
  } else if (item->GetScreenY() < viewport->GetScreenY()) {
    Reveal(item, margin, ScrollEdge::kNear);
  }
}

void CVerticalListContainer::MoveUp() {
  const CView* active = GetView()->GetActiveChild();
  if (!active) return;
  CView* target = CView::FindPrevFocusable(active->GetPrevSibling());
  if (!target) return MoveHome();

  if (target->IsDescendantOf(list_view_) && target->GetScreenY() < GetViewport()->GetScreenY()) {
    Reveal(target, GuiScaledY(container_.spacing), ScrollEdge::kNear);
  }
  Focus(target);
}

void CVerticalListContainer::MoveDown() {
  const CView* active = GetView()->GetActiveChild();
  if (!active) return;
  CView* target = CView::FindNextFocusable(active->GetNextSibling());
  if (!target) return MoveEnd();

  if (target->IsDescendantOf(list_view_) &&
      target->GetScreenBottom() > GetViewport()->GetScreenBottom()) {
    Reveal(target, GuiScaledY(container_.spacing), ScrollEdge::kFar);
  }
  Focus(target);
}

void CVerticalListContainer::MoveHome() {
  CView* first = FirstVisible(list_view_->GetFirstChild(), &CView::GetNextSibling);
  if (first && Overflows()) Reveal(first, GuiScaledX(container_.spacing), ScrollEdge::kNear);
  Focus(CView::FindNextFocusable(first));
}

CView* CVerticalListContainer::ScrollToEnd() {
  CView* last = FirstVisible(list_view_->GetLastChild(), &CView::GetPrevSibling);
  if (last && Overflows()) Reveal(last, GuiScaledX(container_.spacing), ScrollEdge::kFar);
  return CView::FindPrevFocusable(last);
}

void CVerticalListContainer::MoveEnd() { Focus(ScrollToEnd()); }

// The containers around the last item remember it as their active one.
void CVerticalListContainer::MoveEndKeepingFocus() {
  CView* last = ScrollToEnd();
  if (!last) return;
  last->FocusGained();
  if (last != CInputManager::Instance().GetFocusedView()) last->FocusLost();
}

// A page ends before the item that the edge cuts, so that the next page shows that item whole.
void CVerticalListContainer::PageDown() {
  const kit::IntRect page = GetView()->GetPixelBounds();
  const int32_t rest = list_view_->GetHeight() + list_view_->GetY() - page.Height();
  if (list_view_->GetHeight() < page.Height() || rest <= 0) return;

  int32_t distance = page.Height();
  for (const CView* item : list_view_->GetChildren()) {
    const kit::IntRect row = item->GetPixelBounds();
    if (item->GetVisible() && row.top > page.top && row.top <= page.bottom &&
        row.bottom > page.bottom) {
      distance = row.top - page.top;
      break;
    }
  }
  list_view_->SetY(list_view_->GetY() - std::min(distance, rest));
  FocusFirstOnPage();
}

void CVerticalListContainer::PageUp() {
  const kit::IntRect page = GetView()->GetPixelBounds();
  if (list_view_->GetHeight() < page.Height() || list_view_->GetY() == 0) return;

  int32_t distance = page.Height();
  for (const CView* item : list_view_->GetChildren()) {
    const kit::IntRect row = item->GetPixelBounds();
    if (item->GetVisible() && row.top < page.top && row.bottom > page.top &&
        row.bottom < page.bottom) {
      distance = page.bottom - row.bottom;
      break;
    }
  }
  list_view_->SetY(list_view_->GetY() + std::min(distance, -list_view_->GetY()));
  FocusFirstOnPage();
}

void CVerticalListContainer::FocusFirstOnPage() {
  const kit::IntRect page = GetView()->GetPixelBounds();
  for (CView* item : list_view_->GetChildren()) {
    CView* target = CView::FindNextFocusable(item);
    if (!target) return;
    if (target->GetScreenY() > page.top && target->GetScreenY() < page.bottom) return Focus(target);
  }
}

void CVerticalListContainer::RevealLastFocusedView() {
  // By now the containers above the list have usually put themselves in the focused item's place.
  CView* item = CInputManager::Instance().GetLastFocusedView();
  if (item && (item == GetView() || GetView()->IsDescendantOf(item))) {
    item = GetView()->GetActiveChild();
  }
  if (!item || !item->IsDescendantOf(list_view_)) return;

  FinishScrolling();
  const CView* viewport = GetViewport();
  const bool fits_above_bottom = item->GetScreenBottom() <= viewport->GetScreenBottom();
  if (fits_above_bottom && item->GetScreenY() >= viewport->GetScreenY()) return;
  ScrollIntoViewImmediate(list_view_, item, GetViewport(), GuiScaledY(container_.spacing),
                          fits_above_bottom ? ScrollEdge::kNear : ScrollEdge::kFar);
}
