#pragma once

#include <cstdint>

#include "gui/toolkit/input/listeners.h"
#include "gui/toolkit/motion/motion_limits.h"
#include "gui/toolkit/views/weak_view.h"

// Resizes a view by as much as the pointer moves between `Begin` and `End`.
class CResizeTracker final : public CPointerListener {
 public:
  CResizeTracker() = default;
  CResizeTracker(const CResizeTracker&) = delete;
  CResizeTracker& operator=(const CResizeTracker&) = delete;
  ~CResizeTracker() { End(); }

  void SetTarget(CView* view) { target_ = view; }
  void SetAxis(MotionAxis axis) { axis_ = axis; }
  void SetWidthLimits(const MotionLimits& limits) { width_limits_ = limits; }
  void SetHeightLimits(const MotionLimits& limits) { height_limits_ = limits; }
  bool IsActive() const { return active_; }

  void Begin();
  void End();

  void OnPointerMove(int32_t x, int32_t y) override;
  void OnPrimaryUp(int32_t, int32_t) override { End(); }

 private:
  WeakView target_;
  MotionAxis axis_ = MotionAxis::kBoth;
  MotionLimits width_limits_;
  MotionLimits height_limits_;
  bool active_ = false;
  MotionPoint press_;
  int32_t width_at_press_ = 0;
  int32_t height_at_press_ = 0;
};
