/*
 * Places children in rows by trial: each starts in the corner where the flow begins and is moved
 * past whatever it overlaps until it is clear. The rectangles placed so far are the only state of
 * the search, and floating children are entered first, so that the others flow round them whatever
 * their order. The content height is measured last, from the final positions.
 */
#include "gui/toolkit/containers/flow_layout.h"

#include <algorithm>
#include <vector>

#include "gui/toolkit/views/view.h"

namespace {

// The fixed distances of a flow from the bottom right.
constexpr int32_t kRightMargin = 10;
constexpr int32_t kGap = 15;

kit::IntRect RectAt(int32_t x, int32_t y, const CView& child) {
  return {x, y, x + child.GetWidth(), y + child.GetHeight()};
}

const kit::IntRect* FindObstacle(const kit::IntRect& place, std::span<const kit::IntRect> placed) {
  for (const kit::IntRect& other : placed) {
    if (other.Overlaps(place)) return &other;
  }
  return nullptr;
}

}  // namespace

void CFlowLayout::Arrange(CView* view) {
  std::vector<CView*> children;
  for (CView* child : view->GetChildren()) children.push_back(child);
  const bool from_bottom_right = mode_ == FlowMode::kFromBottomRight;
  // Reversed, so that the last child is placed first and gets the corner.
  if (from_bottom_right) std::reverse(children.begin(), children.end());

  std::vector<kit::IntRect> placed;
  placed.reserve(children.size());
  for (const CView* child : children) {
    if (child->GetFloating()) placed.push_back(RectAt(child->GetX(), child->GetY(), *child));
  }
  for (CView* child : children) {
    if (child->GetFloating()) continue;
    const kit::IntRect place = from_bottom_right ? PlaceFromBottomRight(*view, *child, placed)
                                                 : PlaceFromTopLeft(*view, *child, placed);
    child->SetPosition(place.left, place.top);
    placed.push_back(place);
  }
  content_height_ = MeasureContent(*view);
}

// A negative spacing counts as none: it would never get the child clear of its obstacle.
kit::IntRect CFlowLayout::PlaceFromTopLeft(const CView& view, const CView& child,
                                           Placed placed) const {
  // In a view 100 wide with margins 0, column spacing 10 and row spacing 5, take three children of
  // 40 by 20. The first stands at 0, the second at 50. The third is pushed to 50 and then to 100,
  // where it would end at 140, so it starts a row at y 25.
  kit::IntRect place = RectAt(left_, top_, child);
  while (const kit::IntRect* obstacle = FindObstacle(place, placed)) {
    place = RectAt(obstacle->right + std::max(column_spacing_, 0), place.top, child);
    if (place.right > view.GetWidth()) place = StartRowBelow(*obstacle, child);
  }
  return place;
}

kit::IntRect CFlowLayout::PlaceFromBottomRight(const CView& view, const CView& child,
                                               Placed placed) const {
  // In a view of 300 by 100, a last child of 80 by 20 stands at 210, 80. One of 50 before it then
  // moves to 145, which is 210 less the gap and its width.
  kit::IntRect place = RectAt(view.GetWidth() - kRightMargin - child.GetWidth(),
                              view.GetHeight() - child.GetHeight(), child);
  while (const kit::IntRect* obstacle = FindObstacle(place, placed)) {
    place = RectAt(obstacle->left - kGap - child.GetWidth(), place.top, child);
    if (place.left < 0) place = StartRowBelow(*obstacle, child);
  }
  return place;
}

kit::IntRect CFlowLayout::StartRowBelow(const kit::IntRect& obstacle, const CView& child) const {
  return RectAt(left_, obstacle.bottom + std::max(row_spacing_, 0), child);
}

int32_t CFlowLayout::MeasureContent(const CView& view) const {
  int32_t top = INT32_MAX;
  int32_t bottom = INT32_MIN;
  for (const CView* child : view.GetChildren()) {
    if (!child->GetVisible()) break;
    top = std::min(top, child->GetY());
    bottom = std::max(bottom, child->GetY() + child->GetHeight());
  }
  // Without visible children the bounds keep their extreme values, and the comparison avoids a
  // subtraction that would overflow.
  return bottom > top ? bottom - top + 2 * top_ : 0;
}
