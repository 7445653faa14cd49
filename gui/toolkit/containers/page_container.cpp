#include "gui/toolkit/containers/page_container.h"

#include "gui/toolkit/front_end_calls.h"
#include "gui/toolkit/input/input_manager.h"
#include "gui/toolkit/views/desktop.h"
#include "platform/kit/color.h"

namespace {

constexpr uint32_t kSlideMs = 400;
constexpr uint32_t kSlideAnimation = 1;

}  // namespace

CPageContainer::CPageContainer(CView* parent)
    : CSetupItem(parent), slide_(this, kSlideMs, GuiEaseInCubic, kSlideAnimation) {
  SetClassId(&kClassId);
}

CPageContainer::~CPageContainer() {
  if (slide_.IsRunning()) CInputManager::Instance().AllowPageRefresh(true);
}

void CPageContainer::ApplyLayoutProperties(LayoutProperties properties) {
  CSetupItem::ApplyLayoutProperties(properties);
  for (const LayoutProperty& property : properties) {
    switch (property.Id()) {
      case Prop::kNavigationMode:
        mode_ = property.As<NavigationMode>();
        break;
      case Prop::kTimerPeriod:
        timer_.Start(property.AsUint(), [this] { NotifyTick(); });
        break;
      case Prop::kClipChildren:
        GetView()->SetClipChildren(true);
        break;
      default:
        break;
    }
  }
}

// Only keys that the focused item left alone come here, so the focus chain is all there is to go
// by.
bool CPageContainer::OnKey(ActionCode code) {
  bool moved = false;
  switch (code) {
    case ActionCode::kLeft:
    case ActionCode::kUp:
      moved = FocusAlongChain(FocusDirection::kPrevious, FocusDirection::kLastEnabled);
      break;
    case ActionCode::kRight:
    case ActionCode::kDown:
    case ActionCode::kTab:
      moved = FocusAlongChain(FocusDirection::kNext, FocusDirection::kFirstEnabled);
      break;
    case ActionCode::kHome:
      CInputManager::Instance().FocusFirst();
      return true;
    case ActionCode::kEnd:
      moved = FocusEnd();
      break;
    default:
      break;
  }
  return moved || OfferKeyToCallback(code);
}

bool CPageContainer::FocusAlongChain(FocusDirection direction, FocusDirection at_end) {
  CView* view = FindFocusable(direction);
  return FocusIfFound(view ? view : FindFocusable(at_end));
}

bool CPageContainer::FocusEnd() {
  CView* last = FindFocusable(FocusDirection::kLastEnabled);
  if (!FocusIfFound(last)) return false;
  // A list around the item scrolls to its end. This container has had its turn.
  for (CView* view = last->GetParent(); view && view != GetView(); view = view->GetParent()) {
    if (view->OnKey(ActionCode::kEnd)) break;
  }
  return true;
}

bool CPageContainer::OfferKeyToCallback(ActionCode code) {
  if (code != ActionCode::kAbort) return Ask(on_unused_key, false, code);
  if (!on_cancelled) return false;
  Notify(on_cancelled);
  return true;
}

void CPageContainer::NotifyTick() { Notify(on_tick); }

void CPageContainer::OnCommand(GuiCommand command) {
  CView* view = GetView();
  if (!view->GetParent()) return;
  if (mode_ == NavigationMode::kPassAll) return view->SendCommandToAncestor(command);

  switch (command) {
    case GuiCommand::kLeft:
      return MoveFocus(command, SearchOrder::kBackward);
    case GuiCommand::kRight:
      return MoveFocus(command, SearchOrder::kForward);
    case GuiCommand::kUp:
      return MoveVertically(command, SearchOrder::kBackward);
    case GuiCommand::kDown:
      return MoveVertically(command, SearchOrder::kForward);
    case GuiCommand::kTab:
      if (!CyclesWithTab()) return view->SendCommandToAncestor(command);
      FocusIfFound(FindBeyondActiveChild(view, SearchOrder::kForward, SearchWrap::kWrapAround));
      return;
    case GuiCommand::kFocusGained:
      AdoptFocusedChild();
      if (!CyclesWithTab()) view->MarkActiveLeaf();
      return;
    case GuiCommand::kPopupClosed:
      view->MarkDirty();
      return view->SendCommandToAncestor(command);
    default:
      return;
  }
}

// Unknown modes behave like `kTabGroups`.
bool CPageContainer::CyclesWithTab() const {
  return mode_ == NavigationMode::kTabGroups || mode_ < NavigationMode::kWrap ||
         mode_ > NavigationMode::kPassAll;
}

bool CPageContainer::IsOnDesktop() const {
  const CView* ancestor = GetView()->GetComponentAncestor();
  return ancestor && ancestor->GetComponent() == &CDesktop::Instance();
}

void CPageContainer::MoveVertically(GuiCommand command, SearchOrder order) {
  if (mode_ == NavigationMode::kWrap || mode_ == NavigationMode::kPassAtEnds) {
    return MoveFocus(command, order);
  }
  const auto passes_this_way =
      command == GuiCommand::kUp ? NavigationMode::kRowPassUp : NavigationMode::kRowPassDown;
  if (mode_ == passes_this_way || mode_ == NavigationMode::kRowPassUpAndDown) {
    GetView()->SendCommandToAncestor(command);
  }
}

void CPageContainer::MoveFocus(GuiCommand command, SearchOrder order) {
  CView* view = GetView();
  if (!view->GetActiveChild()) return;
  const bool has_ends =
      mode_ == NavigationMode::kPassAtEnds || mode_ == NavigationMode::kRowStopAtEnds;
  const bool wraps = !CyclesWithTab() && (!has_ends || IsOnDesktop());
  const SearchWrap wrap = wraps ? SearchWrap::kWrapAround : SearchWrap::kStopAtEnd;
  if (FocusIfFound(FindBeyondActiveChild(view, order, wrap))) return;
  if (!wraps && mode_ != NavigationMode::kRowStopAtEnds) view->SendCommandToAncestor(command);
}

void CPageContainer::StartSlide() {
  slide_.Stop();
  CView* view = GetView();
  if (!home_) home_ = MotionPoint{view->GetX(), view->GetY()};
  // An interrupted fade or slide must leave nothing behind that the new one does not move.
  if (fade_out_) {
    view->SetPosition(home_->x, home_->y);
    view->SetVisible(true);
  } else {
    view->SetAlpha(kit::kOpaque);
    view->SetPosition(home_->x + view->GetWidth(), home_->y);
  }
  slide_.Start();
  CInputManager::Instance().AllowPageRefresh(false);
}

void CPageContainer::FinishSlide() {
  if (!slide_.IsRunning()) return;
  slide_.Stop();
  CPageContainer::OnAnimationEnd(kSlideAnimation);
}

void CPageContainer::OnAnimationProgress(uint32_t id, double p) {
  if (id != kSlideAnimation) return CSetupItem::OnAnimationProgress(id, p);
  CView* view = GetView();
  if (fade_out_) {
    view->SetAlpha(static_cast<uint8_t>((1.0 - p) * kit::kOpaque));
  } else if (home_) {
    view->SetX(GuiInterpolate(home_->x + view->GetWidth(), home_->x, p));
  }
}

void CPageContainer::OnAnimationEnd(uint32_t id) {
  if (id != kSlideAnimation) return;
  CView* view = GetView();
  if (std::exchange(fade_out_, false)) view->SetVisible(false);
  view->SetAlpha(kit::kOpaque);
  if (home_) view->SetPosition(home_->x, home_->y);
  CInputManager::Instance().AllowPageRefresh(true);
}
