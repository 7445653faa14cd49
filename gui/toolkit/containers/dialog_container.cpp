#include "gui/toolkit/containers/dialog_container.h"

#include "gui/toolkit/containers/focus_search.h"

namespace {

constexpr uint32_t kMoveMs = 400;
constexpr uint32_t kMoveAnimation = 2;  // The lower ids are the base classes'.

}  // namespace

CDialogContainer::CDialogContainer(CView* parent)
    : CPageContainer(parent), move_(this, kMoveMs, GuiEaseInCubic, kMoveAnimation) {}

void CDialogContainer::OnCommand(GuiCommand command) {
  const auto move_focus = [this](SearchOrder order) {
    FocusIfFound(FindBeyondActiveChild(GetView(), order, SearchWrap::kWrapAround));
  };
  switch (command) {
    case GuiCommand::kLeft:
    case GuiCommand::kUp:
      return move_focus(SearchOrder::kBackward);
    case GuiCommand::kRight:
    case GuiCommand::kDown:
      return move_focus(SearchOrder::kForward);
    case GuiCommand::kTab:
      return TabForward();
    case GuiCommand::kFocusGained:
      AdoptFocusedChild();
      return GetView()->MarkActiveLeaf();
    default:
      return;
  }
}

// Tab goes on to the next group of the dialog. When the only group on show is the one that has the
// focus, that would only bring the focus back to its first field, so Tab walks the group's fields.
void CDialogContainer::TabForward() {
  CView* view = GetView();
  CView* next = FindBeyondActiveChild(view, SearchOrder::kForward, SearchWrap::kWrapAround);
  CView* group = view->GetActiveChild();
  if (next && group && next->IsDescendantOf(group)) {
    if (CView* field = FindBeyondActiveChild(group, SearchOrder::kForward, SearchWrap::kWrapAround))
      next = field;
  }
  FocusIfFound(next);
}

void CDialogContainer::StartMove(MotionPoint start, MotionPoint end, MotionPoint rest) {
  start_ = start;
  end_ = end;
  rest_ = rest;
  move_.Start();
}

void CDialogContainer::OnAnimationProgress(uint32_t id, double p) {
  if (id != kMoveAnimation) return CPageContainer::OnAnimationProgress(id, p);
  GetView()->SetPosition(GuiInterpolate(start_.x, end_.x, p), GuiInterpolate(start_.y, end_.y, p));
}

void CDialogContainer::OnAnimationEnd(uint32_t id) {
  if (id != kMoveAnimation) return CPageContainer::OnAnimationEnd(id);
  GetView()->SetPosition(rest_.x, rest_.y);
}
