#pragma once

#include <cstdint>
#include <span>

#include "gui/toolkit/views/layout.h"
#include "platform/kit/geometry.h"

// The values of `Prop::kFlowMode`. They say how a flow container treats the keys as well: in all
// but the first, Left and Right cycle through its items.
enum class FlowMode : int32_t {
  kRow = 0,
  kCycleWithTab = 1,
  kCycle = 2,
  kFromBottomRight = 3,  // The last item goes into that corner, and the others to its left.
};

// Places the children one after another in rows, around those that float.
class CFlowLayout : public CLayout {
 public:
  static constexpr int32_t kNotArranged = -1;

  void SetMode(FlowMode mode) { mode_ = mode; }
  // Of the visible children up to the first hidden one, with the top margin above and below them.
  int32_t GetContentHeight() const { return content_height_; }

  void Arrange(CView* view) override;

 private:
  using Placed = std::span<const kit::IntRect>;

  kit::IntRect PlaceFromTopLeft(const CView& view, const CView& child, Placed placed) const;
  kit::IntRect PlaceFromBottomRight(const CView& view, const CView& child, Placed placed) const;
  kit::IntRect StartRowBelow(const kit::IntRect& obstacle, const CView& child) const;
  int32_t MeasureContent(const CView& view) const;

  FlowMode mode_ = FlowMode::kRow;
  int32_t content_height_ = kNotArranged;
};
