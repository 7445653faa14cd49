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
    case GuiCommand::kTab:
      return move_focus(SearchOrder::kForward);
    case GuiCommand::kFocusGained:
      AdoptFocusedChild();
      return GetView()->MarkActiveLeaf();
    default:
      return;
  }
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
