#include "engine/core/screen/frame_fit.h"

size_t FrameFindFitControl(std::span<const FrameSlot> controls, size_t frame_height, size_t anchor,
                           FitDirection direction) {
  size_t last = anchor;
  size_t height = 0;
  // Stepping back from the first control wraps round to an index beyond the last.
  for (size_t i = anchor; i < controls.size(); direction == FitDirection::kForward ? ++i : --i) {
    if (!controls[i].IsShown()) continue;
    height += controls[i].height;
    if (height >= frame_height) break;
    last = i;
  }
  return last;
}
