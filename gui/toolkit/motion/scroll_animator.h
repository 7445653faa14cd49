#pragma once

#include <cstdint>

#include "gui/toolkit/motion/drag_tracker.h"
#include "gui/toolkit/motion/eased_animation.h"

// Drags a view with the pointer and lets it glide to a stop when it is let go at speed.
class CScrollAnimator final : private CAnimationTarget {
 public:
  explicit CScrollAnimator(MotionAxis axis);

  void SetTarget(CView* view) { drag_tracker_.SetTarget(view); }
  // The limits hold for the drag and for the fling.
  void SetXLimits(const MotionLimits& limits) { drag_tracker_.SetXLimits(limits); }
  void SetYLimits(const MotionLimits& limits) { drag_tracker_.SetYLimits(limits); }
  // A fling ends on a multiple of each step that is not 0.
  void SetSnapSteps(MotionPoint steps) { snap_steps_ = steps; }
  bool IsDragging() const { return drag_tracker_.IsActive(); }
  bool IsFlinging() const { return animation_.IsRunning(); }

  void Begin();
  // Ends the drag and carries on with its speed.
  void StartFling();
  void Fling(MotionPoint pixels_per_second);
  void StopFling() { animation_.Stop(); }
  // Puts the view at share `p` of the fling's way.
  void OnProgress(double p);

 private:
  void OnAnimationProgress(uint32_t, double p) override { OnProgress(p); }

  CDragTracker drag_tracker_;
  CEasedAnimation animation_;
  MotionPoint start_;
  MotionPoint end_;
  MotionPoint snap_steps_;
};
