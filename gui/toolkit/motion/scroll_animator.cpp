#include "gui/toolkit/motion/scroll_animator.h"

#include <algorithm>
#include <cstdlib>

#include "gui/toolkit/views/view.h"

namespace {

constexpr double kDeceleration = 1400;  // Pixels per second squared.
constexpr double kShortestFlingSeconds = 0.5;
// Two reports in quick succession can suggest any speed; this keeps the distance inside 32 bits.
constexpr double kFastestFling = 1e6;

double SecondsToStop(int32_t velocity) { return std::abs(velocity) / kDeceleration; }

int32_t RestingPlace(int32_t start, int32_t velocity, int32_t step) {
  const auto end = static_cast<int32_t>(start + velocity * SecondsToStop(velocity) / 2);
  if (step == 0) return end;
  step = velocity < 0 ? -std::abs(step) : std::abs(step);
  return step * ((end + step / 2) / step);
}

int32_t WholeVelocity(double velocity) {
  return static_cast<int32_t>(std::clamp(velocity, -kFastestFling, kFastestFling));
}

}  // namespace

CScrollAnimator::CScrollAnimator(MotionAxis axis) : animation_(this, 0, GuiEaseOutQuad) {
  drag_tracker_.SetAxis(axis);
}

void CScrollAnimator::Begin() {
  StopFling();
  drag_tracker_.Begin();
}

void CScrollAnimator::StartFling() {
  drag_tracker_.End();
  const PointerVelocity& fling = drag_tracker_.GetSettings().fling;
  Fling({WholeVelocity(fling.x), WholeVelocity(fling.y)});
}

void CScrollAnimator::Fling(MotionPoint pixels_per_second) {
  const DragSettings& drag = drag_tracker_.GetSettings();
  const auto [vx, vy] = pixels_per_second;
  const bool moves = (MovesX(drag.axis) && vx != 0) || (MovesY(drag.axis) && vy != 0);
  if (!moves || !drag.target) return;

  start_ = {drag.target->GetX(), drag.target->GetY()};
  end_ = {RestingPlace(start_.x, vx, snap_steps_.x), RestingPlace(start_.y, vy, snap_steps_.y)};
  const double seconds = std::max({SecondsToStop(vx), SecondsToStop(vy), kShortestFlingSeconds});
  animation_.SetDuration(static_cast<uint32_t>(seconds * 1000));
  animation_.Start();
}

void CScrollAnimator::OnProgress(double p) {
  const DragSettings& drag = drag_tracker_.GetSettings();
  CView* target = drag.target;
  if (!target) return;
  if (MovesX(drag.axis)) target->SetX(drag.x_limits.Apply(GuiInterpolate(start_.x, end_.x, p)));
  if (MovesY(drag.axis)) target->SetY(drag.y_limits.Apply(GuiInterpolate(start_.y, end_.y, p)));
}
