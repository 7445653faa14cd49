#pragma once

#include <array>
#include <cstdint>

#include "gui/toolkit/input/listeners.h"
#include "gui/toolkit/motion/motion_limits.h"
#include "gui/toolkit/views/weak_view.h"

// In pixels per second.
struct PointerVelocity {
  double x = 0;
  double y = 0;
};

struct DragSettings {
  WeakView target;
  MotionAxis axis = MotionAxis::kBoth;
  MotionLimits x_limits;
  MotionLimits y_limits;
  // The view moves against the pointer, scaled by its height, as if by a scroll bar's thumb.
  bool follow_ratio = false;

  bool active = false;
  MotionPoint press;
  MotionPoint offset;     // From the pointer to the view's corner on the screen.
  PointerVelocity fling;  // Of the last drag as it ended; zero when it was no fling.
};

// Moves a view with the pointer between `Begin` and `End`.
class CDragTracker final : public CPointerListener {
 public:
  CDragTracker() = default;
  CDragTracker(const CDragTracker&) = delete;
  CDragTracker& operator=(const CDragTracker&) = delete;
  ~CDragTracker();

  void SetTarget(CView* view) { settings_.target = view; }
  void SetAxis(MotionAxis axis) { settings_.axis = axis; }
  void SetXLimits(const MotionLimits& limits) { settings_.x_limits = limits; }
  void SetYLimits(const MotionLimits& limits) { settings_.y_limits = limits; }
  void SetFollowRatio(bool on) { settings_.follow_ratio = on; }
  const DragSettings& GetSettings() const { return settings_; }
  bool IsActive() const { return settings_.active; }

  void Begin();
  void End();

  void OnPointerMove(int32_t x, int32_t y) override;
  void OnPrimaryUp(int32_t x, int32_t y) override;

 private:
  static constexpr size_t kVelocitySamples = 5;

  void MoveTarget(MotionPoint pointer);
  void SampleVelocity(MotionPoint pointer);
  void StopListening();

  DragSettings settings_;
  MotionPoint last_position_;
  uint64_t last_ticks_ = 0;
  std::array<PointerVelocity, kVelocitySamples> velocities_{};
  size_t sample_count_ = 0;
};
