// Which of a frame's controls are in view.
#pragma once

#include <cstddef>
#include <span>

#include "engine/forms/questions/conditions.h"

struct FrameSlot {
  size_t height = 1;
  ControlCondResult condition = ControlCondResult::kNone;  // A hidden control takes no room.

  bool IsShown() const {
    return condition == ControlCondResult::kNone || condition == ControlCondResult::kGrayedOut;
  }
};

enum class FitDirection { kForward, kBackward };

// The far end of a view that starts at the control `anchor`: the last shown control, in that
// direction, with which the heights stay below the frame's. At worst that is the anchor itself.
size_t FrameFindFitControl(std::span<const FrameSlot> controls, size_t frame_height, size_t anchor,
                           FitDirection direction);
