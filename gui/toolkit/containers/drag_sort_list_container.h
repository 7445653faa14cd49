#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "gui/toolkit/containers/drag_sort_layout.h"
#include "gui/toolkit/containers/focus_search.h"
#include "gui/toolkit/containers/scrolling_container.h"

// A scrolling row or column that the user reorders by dragging. Its value gives each item an
// identifier; after every drag it reports the identifiers in their new order.
class CDragSortListContainer : public CScrollingContainer {
 public:
  explicit CDragSortListContainer(CView* parent);

  // The identifiers in their new order, after each drag.
  std::function<void(std::span<const uint16_t>)> on_reordered;

  std::vector<uint16_t> GetIdentifiers() const;
  // Arranges the items again and scrolls back to the first.
  void Relayout();

  void ApplyLayoutProperties(LayoutProperties properties) override;
  void SetValue(ItemValue value, size_t size = 0) override;
  void OnPointerUp(const PointerEvent& event) override;
  bool OnKey(ActionCode code) override;
  void OnCommand(GuiCommand command) override;

 protected:
  bool HasTypedCallbacks() const override {
    return on_reordered || CScrollingContainer::HasTypedCallbacks();
  }

 private:
  bool IsColumn() const { return container_.direction == ContainerDirection::kColumn; }
  ScrollAxis GetAxis() const override;
  void FitListToItems();
  void MoveFocus(SearchOrder order);

  CDragSortListLayout* layout_;
};
