// The stretch of a frame's controls that is on the screen. It knows them only by their heights.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/screen/frame_fit.h"

class FrameView {
 public:
  // Takes the controls' present sizes. The view keeps its start unless everything fits.
  void Measure(std::vector<FrameSlot> slots, size_t rows);

  size_t First() const { return first_; }
  size_t Last() const { return last_; }
  bool IsShown(size_t index) const;
  bool Contains(size_t index) const { return index >= first_ && index <= last_; }

  // The nearest shown control beyond the view.
  std::optional<size_t> ShownAbove() const { return LastShownBefore(first_); }
  std::optional<size_t> ShownBelow() const;

  void StartAt(size_t index);
  void EndAt(size_t index);
  void ScrollToEnd();
  // Moves as little as it takes to bring a control in.
  void ScrollTo(size_t index);
  void PageUp();
  void PageDown();

  // The rows of all shown controls, and of those in front of one.
  size_t TotalRows() const { return RowsBefore(slots_.size()); }
  size_t RowsBefore(size_t index) const;
  bool Scrolls() const { return slots_.size() > 1 && TotalRows() > rows_; }

 private:
  std::optional<size_t> LastShownBefore(size_t index) const;

  std::vector<FrameSlot> slots_;
  size_t rows_ = 0;
  size_t first_ = 0;
  size_t last_ = 0;
};
