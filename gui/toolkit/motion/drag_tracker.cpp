#include "gui/toolkit/motion/drag_tracker.h"

#include <cstdlib>
#include <utility>

#include "gui/toolkit/input/input_manager.h"
#include "gui/toolkit/runtime/clock.h"
#include "gui/toolkit/views/view.h"
#include "platform/hardware/hardware.h"

namespace {

// A drag that ends this close to its start is no fling.
constexpr int32_t kFlingDistance = 10;
// In follow-ratio mode, the pointer travel that moves the view by its whole height.
constexpr int32_t kFollowRatioTravel = 456;
constexpr double kSecondsBetweenEqualStamps = 0.001;

MotionPoint PointerPosition() {
  const CInputManager& input = CInputManager::Instance();
  return {input.GetPointerX(), input.GetPointerY()};
}

}  // namespace

CDragTracker::~CDragTracker() { StopListening(); }

void CDragTracker::Begin() {
  sample_count_ = 0;
  const CView* target = settings_.target;
  if (!target) return;

  const MotionPoint press = PointerPosition();
  settings_.press = press;
  settings_.offset = {target->GetScreenX() - press.x, target->GetScreenY() - press.y};
  settings_.active = true;
  last_position_ = press;
  last_ticks_ = hw::ReadTsc();
  CInputManager::Instance().AddPointerListener(this);
}

void CDragTracker::End() {
  StopListening();
  settings_.fling = {};
  const size_t samples = std::exchange(sample_count_, 0);
  const MotionPoint pointer = PointerPosition();
  const bool travelled = std::abs(pointer.x - settings_.press.x) > kFlingDistance ||
                         std::abs(pointer.y - settings_.press.y) > kFlingDistance;
  if (samples < kVelocitySamples || !travelled) return;

  PointerVelocity sum;
  for (const PointerVelocity& velocity : velocities_) {
    sum.x += velocity.x;
    sum.y += velocity.y;
  }
  settings_.fling = {sum.x / kVelocitySamples, sum.y / kVelocitySamples};
}

void CDragTracker::StopListening() {
  if (std::exchange(settings_.active, false)) CInputManager::Instance().RemovePointerListener(this);
}

// Normally the owner has ended the drag by now. It has not when the release never reached it.
void CDragTracker::OnPrimaryUp(int32_t, int32_t) {
  StopListening();
  sample_count_ = 0;
}

void CDragTracker::OnPointerMove(int32_t x, int32_t y) {
  if (settings_.active && settings_.target) MoveTarget({x, y});
  SampleVelocity({x, y});
}

void CDragTracker::MoveTarget(MotionPoint pointer) {
  CView* target = settings_.target;
  if (settings_.follow_ratio) {
    const int32_t travel = settings_.press.y - pointer.y;
    pointer.y = settings_.press.y + target->GetHeight() * travel / kFollowRatioTravel;
  }
  const int32_t x = target->GetX() + pointer.x + settings_.offset.x - target->GetScreenX();
  const int32_t y = target->GetY() + pointer.y + settings_.offset.y - target->GetScreenY();
  if (MovesX(settings_.axis)) target->SetX(settings_.x_limits.Apply(x));
  if (MovesY(settings_.axis)) target->SetY(settings_.y_limits.Apply(y));
}

void CDragTracker::SampleVelocity(MotionPoint pointer) {
  const uint64_t now = hw::ReadTsc();
  const uint64_t ticks = now - std::exchange(last_ticks_, now);
  const double seconds = ticks == 0
                             ? kSecondsBetweenEqualStamps
                             : static_cast<double>(ticks) / static_cast<double>(GuiTscFrequency());
  const MotionPoint previous = std::exchange(last_position_, pointer);
  velocities_[sample_count_++ % kVelocitySamples] = {(pointer.x - previous.x) / seconds,
                                                     (pointer.y - previous.y) / seconds};
}
