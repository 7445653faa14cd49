// What reaches the screen in the first seconds after setup's first whole frame. A screen that is
// complete in that frame draws nothing afterwards but its live views (a clock, a reading, an
// animation) until the user does something; every other view that is drawn in that time is
// reported by name, once, and the count when the watch ends.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/toolkit/input/timer_service.h"
#include "platform/kit/geometry.h"

class CView;

class FirstFrameWatch {
 public:
  static constexpr uint64_t kWatchMs = 3000;
  // The names beyond these are counted, not reported.
  static constexpr size_t kMostNames = 40;

  enum class EndReason { kTimeOver, kUserInput, kScreenChanged };

  // The first whole frame after the setup key is on the screen.
  void Start();
  bool IsWatching() const { return watching_; }
  // `area` of the screen is to be composited again because `view` changed.
  void NoteDrawn(const CView& view, const kit::IntRect& area);
  // What is drawn from now on answers the user, or belongs to another screen.
  void End(EndReason reason);

 private:
  bool watching_ = false;
  uint64_t started_ms_ = 0;
  ScopedTimer timer_;
  std::vector<std::u16string> names_;
  size_t unnamed_ = 0;
};

// The view's class, the first text in it, and where it lies on the screen:
// `CLabel "P1: N/A" at 387,248 330x22`.
std::u16string DescribeView(const CView& view);
