/*
 * Scrolls and reorders a single row or column of items and reports their identifiers. The layout
 * works out the extent of the items, and the list view takes that as its length, both after an
 * explicit arrangement and through an observer of layout changes. Identifiers come in through
 * SetValue, are kept as the ids of the item views, and go out in the layout's order when the
 * pointer is released.
 */
#include "gui/toolkit/containers/drag_sort_list_container.h"

#include <algorithm>

#include "gui/toolkit/items/navigation_keys.h"

CDragSortListContainer::CDragSortListContainer(CView* parent)
    : CScrollingContainer(parent), layout_(GetListView()->CreateLayout<CDragSortListLayout>()) {
  GetListView()->Observe(kViewChangeLayout, [this] { FitListToItems(); });
}

ScrollAxis CDragSortListContainer::GetAxis() const {
  return IsColumn() ? ScrollAxis::kVertical : ScrollAxis::kHorizontal;
}

void CDragSortListContainer::ApplyLayoutProperties(LayoutProperties properties) {
  CSetupItem::ApplyLayoutProperties(properties);
  const int32_t extra = container_.extra_cross_size;
  // The extra size goes across the axis: a column of 200 by 300 with an extra of 20 gets views of
  // 220 by 300. The list's length along the axis is replaced by FitListToItems below.
  const int32_t width = GetView()->GetWidth() + (IsColumn() ? extra : 0);
  const int32_t height = GetView()->GetHeight() + (IsColumn() ? 0 : extra);
  for (CView* view : {GetContentView(), GetScroller()->GetView(), GetListView()}) {
    view->SetSize(width, height);
  }

  // The orientation, offset and spacing all enter the extent, so they are set before the items are
  // arranged and the list is fitted.
  layout_->SetOrientation(IsColumn() ? Orientation::kVertical : Orientation::kHorizontal);
  layout_->SetStartOffset(ScaledAlongAxis(container_.start_offset));
  layout_->SetSpacing(ScaledAlongAxis(container_.spacing));
  GetListView()->ArrangeChildren();
  FitListToItems();
}

void CDragSortListContainer::FitListToItems() {
  CView* list = GetListView();
  const int32_t extent = layout_->GetExtent();
  if (IsColumn()) {
    // The layout observer calls this as well, so a length that already fits is not set again.
    if (list->GetHeight() != extent) list->SetHeight(extent);
  } else {
    if (list->GetWidth() != extent) list->SetWidth(extent);
  }
}

void CDragSortListContainer::Relayout() {
  // Scrolling and flinging end first, so that neither carries the list away from the position set
  // last.
  FinishScrolling();
  GetScroller()->StopFling();
  GetListView()->ArrangeChildren();
  FitListToItems();
  GetListView()->SetPosition(0, 0);
}

std::vector<uint16_t> CDragSortListContainer::GetIdentifiers() const {
  std::vector<uint16_t> identifiers;
  for (const CView* item : layout_->GetItems()) {
    identifiers.push_back(static_cast<uint16_t>(item->GetId()));
  }
  return identifiers;
}

void CDragSortListContainer::SetValue(ItemValue value, size_t size) {
  CSetupItem::SetValue(std::move(value), size);
  if (GetValueType() != ItemValueType::kIdentifierList) return;

  // The same identifiers again, perhaps in the order before a drag: each item keeps its own.
  const std::vector<uint16_t> given = GetValue().AsIdentifiers();
  const std::vector<uint16_t> held = GetIdentifiers();
  const size_t count = std::min(given.size(), held.size());
  // Held 3, 1, 2 and given 1, 2, 3, the items keep their ids, since assigning by place would give
  // them to the wrong items. Given 4, 5, 6, each takes the one at its place. Surplus identifiers
  // are ignored, and with too few the last items keep theirs.
  if (std::is_permutation(held.begin(), held.end(), given.begin(), given.begin() + count)) return;
  for (size_t i = 0; i < count; ++i) layout_->GetItems()[i]->SetId(given[i]);
}

void CDragSortListContainer::OnPointerUp(const PointerEvent&) {
  if (layout_->GetItems().empty()) return;
  Reveal(layout_->Drop(GetListView()));
  ReorderFocusables(layout_->GetItems());
  const std::vector<uint16_t> order = GetIdentifiers();
  Notify(on_reordered, std::span<const uint16_t>(order));
}

bool CDragSortListContainer::OnKey(ActionCode code) {
  switch (code) {
    case ActionCode::kLeft:
    case ActionCode::kUp:
      MoveFocus(SearchOrder::kBackward);
      return true;
    case ActionCode::kRight:
    case ActionCode::kDown:
      MoveFocus(SearchOrder::kForward);
      return true;
    case ActionCode::kHome:
      return FocusHome();
    case ActionCode::kEnd:
      return FocusEnd();
    default:
      return false;
  }
}

// Past its ends a row, too, leaves upwards or downwards.
void CDragSortListContainer::MoveFocus(SearchOrder order) {
  CView* view = GetView();
  // Without an active child there is nowhere to start from, and nothing is sent upwards either.
  if (!view->GetActiveChild()) return;
  if (RevealAndFocus(FindBeyondActiveChild(view, order, SearchWrap::kStopAtEnd))) return;
  view->SendCommandToAncestor(order == SearchOrder::kBackward ? GuiCommand::kUp
                                                              : GuiCommand::kDown);
}

void CDragSortListContainer::OnCommand(GuiCommand command) {
  if (command == GuiCommand::kFocusLost) return;
  if (command == GuiCommand::kFocusGained) {
    AdoptFocusedChild();
    return GetView()->MarkActiveLeaf();
  }

  const std::optional<ActionCode> key = KeyOfCommand(command);
  const bool sideways = key == ActionCode::kLeft || key == ActionCode::kRight;
  // A column takes the keys other than Left and Right, a row takes just those two. The rest, and
  // Tab, go to the ancestor, so that the focus can leave across the axis.
  if (key && key != ActionCode::kTab && sideways != IsColumn()) {
    OnKey(*key);
  } else {
    GetView()->SendCommandToAncestor(command);
  }
}
