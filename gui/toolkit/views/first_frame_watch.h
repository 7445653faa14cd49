// What reaches the screen in the first seconds after setup's first whole frame. A screen that is
// complete in that frame draws nothing afterwards but its live views (a clock, a reading, an
// animation) until the user does something. Every other view that is drawn in that time is named
// when the watch ends, as it is then (or as it was when it was first drawn, if it is gone), with
// how long after the first frame it was first drawn; then comes the count.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/toolkit/input/timer_service.h"
#include "gui/toolkit/views/weak_view.h"
#include "platform/kit/geometry.h"

class CView;

class FirstFrameWatch {
 public:
  static constexpr uint64_t kWatchMs = 3000;
  // The views beyond these are counted, not named.
  static constexpr size_t kMostNames = 40;

  enum class EndReason { kTimeOver, kUserInput, kScreenChanged };

  // The first whole frame after the setup key is on the screen.
  void Start();
  bool IsWatching() const { return watching_; }
  // `area` of the screen is to be composited again because `view` changed.
  void NoteDrawn(CView& view, const kit::IntRect& area);
  // What is drawn from now on answers the user, or belongs to another screen.
  void End(EndReason reason);

 private:
  struct Sighting {
    WeakView view;
    std::u16string name;  // When it was first drawn.
    uint64_t after_ms = 0;
  };

  bool watching_ = false;
  uint64_t started_ms_ = 0;
  ScopedTimer timer_;
  std::vector<Sighting> drawn_;
};

// The view's class, the first text in it, and where it lies on the screen:
// `CLabel "P1: N/A" at 387,248 330x22`.
std::u16string DescribeView(const CView& view);
