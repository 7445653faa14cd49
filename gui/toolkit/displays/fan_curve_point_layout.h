#pragma once

#include <cstddef>
#include <cstdint>

#include "gui/toolkit/views/layout.h"

// The area in which a chart's points move: 100 degrees wide and 100 % of duty high.
inline constexpr int32_t kFanChartWidth = 495;
inline constexpr int32_t kFanChartHeight = 246;

// Lets the user drag the points of a fan curve, and keeps them a curve: at least five degrees
// apart, never falling from left to right, and between the two end points, which stay hidden.
class CFanCurvePointLayout final : public CLayout {
 public:
  // Shows the editable points and lets them be dragged, or hides them.
  void SetEditing(bool editing);

  void Arrange(CView* view) override;
  void OnChildAdded(CView* view, CView* child) override;
  void OnChildRemoved(CView* view, CView* child) override;
  void ApplyItemOrder(CView*) override {}

 private:
  bool IsShown(size_t index) const;
  void OnPointMoved(CView* view);
  int32_t CorrectedX(size_t index) const;
  void CorrectY(size_t index, int32_t room);

  bool editing_ = true;
};
