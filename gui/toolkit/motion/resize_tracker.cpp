#include "gui/toolkit/motion/resize_tracker.h"

#include <utility>

#include "gui/toolkit/input/input_manager.h"
#include "gui/toolkit/views/view.h"

void CResizeTracker::Begin() {
  if (!target_) return;
  CInputManager& input = CInputManager::Instance();
  press_ = {input.GetPointerX(), input.GetPointerY()};
  width_at_press_ = target_->GetWidth();
  height_at_press_ = target_->GetHeight();
  active_ = true;
  input.AddPointerListener(this);
}

void CResizeTracker::End() {
  if (std::exchange(active_, false)) CInputManager::Instance().RemovePointerListener(this);
}

void CResizeTracker::OnPointerMove(int32_t x, int32_t y) {
  CView* target = target_;
  if (!active_ || !target) return;
  if (MovesX(axis_)) target->SetWidth(width_limits_.Apply(width_at_press_ + x - press_.x));
  if (MovesY(axis_)) target->SetHeight(height_limits_.Apply(height_at_press_ + y - press_.y));
}
