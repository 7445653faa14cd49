#include "engine/forms/text_mode/frame_view.h"

void FrameView::Measure(std::vector<FrameSlot> slots, size_t rows) {
  slots_ = std::move(slots);
  rows_ = rows;
  StartAt(Scrolls() && first_ < slots_.size() ? first_ : 0);
  // Everything from the start of the view on may have been hidden.
  if (RowsBefore(first_) == TotalRows()) ScrollToEnd();
}

bool FrameView::IsShown(size_t index) const {
  return index < slots_.size() && slots_[index].IsShown();
}

std::optional<size_t> FrameView::LastShownBefore(size_t index) const {
  while (index-- > 0) {
    if (IsShown(index)) return index;
  }
  return std::nullopt;
}

std::optional<size_t> FrameView::ShownBelow() const {
  for (size_t index = last_ + 1; index < slots_.size(); ++index) {
    if (IsShown(index)) return index;
  }
  return std::nullopt;
}

void FrameView::StartAt(size_t index) {
  first_ = index;
  // Fitting leaves a row free, which the view goes on to fill.
  last_ = FrameFindFitControl(slots_, rows_ + 1, first_, FitDirection::kForward);
}

void FrameView::EndAt(size_t index) {
  StartAt(Scrolls() ? FrameFindFitControl(slots_, rows_, index, FitDirection::kBackward) : 0);
}

void FrameView::ScrollToEnd() { EndAt(LastShownBefore(slots_.size()).value_or(0)); }

void FrameView::ScrollTo(size_t index) {
  if (index < first_) StartAt(index);
  if (index > last_) EndAt(index);
}

void FrameView::PageUp() {
  if (const std::optional<size_t> above = ShownAbove()) EndAt(*above);
}

void FrameView::PageDown() {
  const std::optional<size_t> below = ShownBelow();
  if (!below) return;
  StartAt(*below);
  if (!ShownBelow()) ScrollToEnd();
}

size_t FrameView::RowsBefore(size_t index) const {
  size_t rows = 0;
  for (size_t i = 0; i < index; ++i) rows += IsShown(i) ? slots_[i].height : 0;
  return rows;
}
