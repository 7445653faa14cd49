#include "gui/toolkit/input/pointer_router.h"

#include <cstdlib>
#include <utility>

#include "gui/toolkit/input/focus_manager.h"
#include "gui/toolkit/input/input_manager.h"
#include "gui/toolkit/views/view.h"
#include "gui/toolkit/views/window_manager.h"
#include "pictures.h"

namespace {

constexpr int32_t kClickTolerance = 20;

// The event at a point of the screen, as `view` sees it. Without a view it is the screen's.
PointerEvent EventFor(const CView* view, int32_t x, int32_t y, CView* hit) {
  if (!view) return {x, y, hit};
  return {x - view->GetScreenX(), y - view->GetScreenY(), hit};
}

}  // namespace

CPointerRouter& CPointerRouter::Instance() {
  static auto* instance = new CPointerRouter;
  return *instance;
}

CPointerRouter::CPointerRouter() { CInputManager::Instance().AddPointerListener(this); }

void CPointerRouter::PushRootView(CView* root) {
  saved_roots_.push_back(root_);
  root_ = root;
}

void CPointerRouter::PopRootView() {
  root_ = nullptr;
  if (saved_roots_.empty()) return;
  root_ = saved_roots_.back();
  saved_roots_.pop_back();
}

CView* CPointerRouter::ViewAt(int32_t x, int32_t y) const {
  return IsListening() ? root_->HitTest(x, y, /*pointer_only=*/true) : nullptr;
}

void CPointerRouter::OnPointerMove(int32_t x, int32_t y) {
  press_.reset();
  if (!IsListening()) return;

  const WeakView hit = ViewAt(x, y);
  if (CView* left = hovered_; left && left != hit) {
    hovered_ = nullptr;
    left->OnPointerLeave(EventFor(left, x, y, left));
  }
  // An item that was destroyed or forgotten under the pointer never took its cursor back.
  if (!hovered_) CWindowManager::Instance().SetCursorImage(Pic::kCursor);

  if (captured_) {
    captured_->OnPointerDrag(EventFor(captured_, x, y, hit));
  } else if (hit) {
    hovered_ = hit;
    hit->OnPointerEnter(EventFor(hit, x, y, hit));
  }
}

void CPointerRouter::OnPrimaryDown(int32_t x, int32_t y) {
  CView* hit = ViewAt(x, y);
  if (!hit) return;
  captured_ = hit;
  secondary_holds_capture_ = false;
  press_ = {x, y};
  hit->OnPointerDown(EventFor(hit, x, y, hit));
}

void CPointerRouter::OnPrimaryUp(int32_t x, int32_t y) {
  if (!IsListening() || secondary_holds_capture_) return;
  CView* pressed = captured_;
  captured_ = nullptr;
  if (pressed) {
    CFocusManager& focus = CFocusManager::Instance();
    CView* focused = focus.FindFocusable(FocusDirection::kFocused);
    const bool focus_is_elsewhere = focused && focused != pressed;
    const WeakView hit = ViewAt(x, y);

    if (focus_is_elsewhere) focused->OnPointerUpOutside(EventFor(hit, x, y, hit));
    pressed->OnPointerUp(EventFor(pressed, x, y, hit));
    if (press_ && std::abs(x - press_->x) <= kClickTolerance &&
        std::abs(y - press_->y) <= kClickTolerance) {
      if (focus_is_elsewhere) focus.SetFocus(pressed);
      pressed->OnClick(EventFor(pressed, x, y, hit));
    }
  }
  press_.reset();
}

void CPointerRouter::CancelPress() {
  // A release that is being handled, and whose handler got here, still makes its click.
  const std::optional<Position> press = std::exchange(press_, std::nullopt);
  OnPrimaryUp(0, 0);
  press_ = press;
}

void CPointerRouter::OnSecondaryDown(int32_t x, int32_t y) {
  CView* hit = ViewAt(x, y);
  if (!hit) return;
  if (!captured_) {
    captured_ = hit;
    secondary_holds_capture_ = true;
  }
  hit->OnSecondaryDown(EventFor(hit, x, y, hit));
}

void CPointerRouter::OnSecondaryUp(int32_t x, int32_t y) {
  if (std::exchange(secondary_holds_capture_, false)) captured_ = nullptr;
  if (CView* hit = ViewAt(x, y)) hit->OnSecondaryUp(EventFor(hit, x, y, hit));
}

void CPointerRouter::OnTertiaryDown(int32_t x, int32_t y) {
  if (CView* hit = ViewAt(x, y)) hit->OnTertiaryDown(EventFor(hit, x, y, hit));
}
