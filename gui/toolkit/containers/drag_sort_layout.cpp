/*
 * Turns pointer drags into a new order of items. The first move of an active drag lifts the item,
 * and the arrangement that follows records its slot in slot_ while the other items go to theirs.
 * Further moves are confined to the margins and compared with slot_; passing a neighbour swaps the
 * two in the item order and arranges again. Drop clears dragged_, after which the item is placed
 * like the others.
 */
#include "gui/toolkit/containers/drag_sort_layout.h"

#include <algorithm>

#include "gui/toolkit/views/control.h"

namespace {

CControl* ControlOf(const CView* item) { return static_cast<CControl*>(item->GetComponent()); }

MotionPoint PositionOf(const CView& item) { return {item.GetX(), item.GetY()}; }

int32_t Along(Orientation orientation, MotionPoint point) {
  return orientation == Orientation::kVertical ? point.y : point.x;
}

int32_t LengthOf(Orientation orientation, const CView& item) {
  return orientation == Orientation::kVertical ? item.GetHeight() : item.GetWidth();
}

// Keeps a stretch a margin away from both ends of the room; if it cannot, from the start.
int32_t KeepWithin(int32_t start, int32_t length, int32_t room, int32_t margin) {
  // The start margin is applied last and so wins. With room 100 and margin 5, a start of 90 and a
  // length of 30 give 65, while a length of 120 gives 5.
  return std::max(std::min(start, room - margin - length), margin);
}

// A dragged item floats above the others, a little see-through, with a shadow under it.
constexpr uint8_t kLiftedAlpha = 0xD8;

void MoveTo(CView* item, MotionPoint position) {
  if (item->GetX() != position.x) item->SetX(position.x);
  if (item->GetY() != position.y) item->SetY(position.y);
}

}  // namespace

void CSortingLayout::OnChildAdded(CView* view, CView* child) {
  child->SetAcceptsPointer(true);
  child->SetFloating(true);
  ControlOf(child)->SetDraggable(true);
  child->Observe(kViewChangeX | kViewChangeY, [this, view, child] { OnItemMoved(view, child); });
  CLayout::OnChildAdded(view, child);
}

void CSortingLayout::OnChildRemoved(CView* view, CView* child) {
  CControl* control = ControlOf(child);
  control->SetDraggable(false);
  // CDragSortListLayout ties the tracker to one axis, which must not outlast the item's stay here.
  control->GetDragTracker().SetAxis(MotionAxis::kBoth);
  child->SetFloating(false);
  child->SetAcceptsPointer(control->IsResizable() || control->IsFlingable());
  if (child == dragged_) {
    SetDown(child);
    dragged_ = nullptr;
  }
  CLayout::OnChildRemoved(view, child);
}

void CSortingLayout::Place(CView* item, MotionPoint slot) {
  if (item == dragged_) {
    slot_ = slot;
  } else {
    MoveTo(item, slot);
  }
}

void CSortingLayout::OnItemMoved(CView* view, CView* item) {
  // Arranging changes positions too; without an active drag such changes are ignored.
  if (item->GetParent() != view || !ControlOf(item)->GetDragTracker().IsActive()) return;
  if (item != dragged_) {
    // There is one lifted_look_, so the item before must get its look back before Lift overwrites
    // it.
    if (CView* before = dragged_.Get()) SetDown(before);
    // Set before the arrangement below, so that Place fills slot_ and leaves the item under the
    // pointer.
    dragged_ = item;
    Lift(item);
    view->ArrangeChildren();
  }
  MoveTo(item, Confine(*view, *item));
  // One move of the pointer can pass several neighbours.
  const bool forward = Along(orientation_, PositionOf(*item)) > Along(orientation_, slot_);
  while (ExchangeWithNeighbour(view, forward)) {
  }
}

bool CSortingLayout::ExchangeWithNeighbour(CView* view, bool forward) {
  CView* neighbour = FindNeighbour(forward);
  if (!neighbour) return false;

  const int32_t start = Along(orientation_, PositionOf(*dragged_));
  const int32_t length = LengthOf(orientation_, *dragged_);
  const int32_t slot = Along(orientation_, slot_);
  // Take two items of length 40 at 0 and 40. Dragged to 20, the first has moved half its length
  // and its end reaches the neighbour's middle at 60, so they exchange and its slot becomes 40.
  // The half-length condition matters beside a short neighbour: an item of 100 before one of 20
  // reaches that middle at 10, but its new slot would be 20, and the next move could swap them
  // back.
  const int32_t middle =
      Along(orientation_, PositionOf(*neighbour)) + LengthOf(orientation_, *neighbour) / 2;
  const bool passed = forward ? start - slot >= length / 2 && start + length >= middle
                              : slot - start >= length / 2 && start <= middle;
  if (!passed) return false;
  SwapItems(dragged_, neighbour);
  view->ArrangeChildren();
  return true;
}

// The next visible item, if that stands in the same row or column.
CView* CSortingLayout::FindNeighbour(bool forward) const {
  const std::span<CView* const> items = GetItems();
  const ptrdiff_t step = forward ? 1 : -1;
  ptrdiff_t i = std::find(items.begin(), items.end(), dragged_.Get()) - items.begin();
  for (i += step; i >= 0 && i < std::ssize(items); i += step) {
    if (!items[i]->GetVisible()) continue;
    // After the last item of a row, at x 200, the next may stand at x 0 one row down. Then `ahead`
    // is -200, against the step, and there is no neighbour.
    const int32_t ahead = Along(orientation_, PositionOf(*items[i])) - Along(orientation_, slot_);
    return ahead * step > 0 ? items[i] : nullptr;
  }
  return nullptr;
}

void CSortingLayout::Lift(CView* item) {
  lifted_look_ = {item->GetShadow(), item->GetAlpha()};
  item->BringToFront();
  item->SetShadow(true);
  item->SetAlpha(kLiftedAlpha);
}

void CSortingLayout::SetDown(CView* item) {
  item->SetShadow(lifted_look_.shadow);
  item->SetAlpha(lifted_look_.alpha);
}

CView* CSortingLayout::Drop(CView* view) {
  CView* dropped = dragged_;
  if (dropped) SetDown(dropped);
  // Cleared first, so that an arrangement from here on moves the item into its slot.
  dragged_ = nullptr;
  ApplyItemOrder(view);
  return dropped;
}

void CDragSortLayout::Arrange(CView* view) {
  MotionPoint slot{left_, top_};
  int32_t row_height = 0;
  for (CView* item : GetItems()) {
    if (!item->GetVisible()) continue;
    const int32_t advance = item->GetWidth() + column_spacing_;
    if (slot.x + advance > view->GetWidth()) {
      slot = {left_, slot.y + row_height + row_spacing_};
      row_height = 0;
    }
    Place(item, slot);
    row_height = std::max(row_height, item->GetHeight());
    slot.x += advance;
  }
}

MotionPoint CDragSortLayout::Confine(const CView& view, const CView& item) const {
  return {KeepWithin(item.GetX(), item.GetWidth(), view.GetWidth(), left_),
          KeepWithin(item.GetY(), item.GetHeight(), view.GetHeight(), top_)};
}

void CDragSortListLayout::Arrange(CView*) {
  const bool vertical = orientation_ == Orientation::kVertical;
  int32_t position = start_offset_;
  extent_ = 0;
  for (CView* item : GetItems()) {
    ControlOf(item)->GetDragTracker().SetAxis(vertical ? MotionAxis::kY : MotionAxis::kX);
    if (!item->GetVisible()) continue;
    Place(item,
          vertical ? MotionPoint{item->GetX(), position} : MotionPoint{position, item->GetY()});
    position += LengthOf(orientation_, *item);
    // With offset 5, spacing 10 and two items of 40, they stand at 5 and 55 and the extent is 100.
    // The spacing after the last item is left out, and without visible items the extent stays 0.
    extent_ = position + start_offset_;
    position += spacing_;
  }
}

MotionPoint CDragSortListLayout::Confine(const CView&, const CView& item) const {
  MotionPoint position = PositionOf(item);
  int32_t& along = orientation_ == Orientation::kVertical ? position.y : position.x;
  along = KeepWithin(along, LengthOf(orientation_, item), extent_, start_offset_);
  return position;
}
