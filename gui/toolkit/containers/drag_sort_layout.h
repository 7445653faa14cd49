#pragma once

#include <cstdint>

#include "gui/toolkit/motion/motion_limits.h"
#include "gui/toolkit/views/layout.h"
#include "gui/toolkit/views/weak_view.h"

// Makes its items, which must be controls, draggable. The order of the items gives each a slot; one
// that is dragged past the middle of a neighbour exchanges slots with it.
class CSortingLayout : public CLayout {
 public:
  void OnChildAdded(CView* view, CView* child) override;
  void OnChildRemoved(CView* view, CView* child) override;

  // Puts the dragged item into its slot and the children into the new order. Returns that item, or
  // null if none was moved.
  CView* Drop(CView* view);

 protected:
  // Moves an item to its slot, unless the pointer holds it.
  void Place(CView* item, MotionPoint slot);
  // Keeps a dragged item within the margins.
  virtual MotionPoint Confine(const CView& view, const CView& item) const = 0;

 private:
  void OnItemMoved(CView* view, CView* item);
  bool ExchangeWithNeighbour(CView* view, bool forward);
  CView* FindNeighbour(bool forward) const;
  void Lift(CView* item);
  void SetDown(CView* item);

  // How the dragged item looked before it was lifted.
  struct Look {
    bool shadow = false;
    uint8_t alpha = 0xFF;
  };

  WeakView dragged_;
  Look lifted_look_;
  MotionPoint slot_;  // Of the dragged item.
};

// Sorts items that stand in rows, each within its row.
class CDragSortLayout : public CSortingLayout {
 public:
  void Arrange(CView* view) override;

 private:
  MotionPoint Confine(const CView& view, const CView& item) const override;
};

// Sorts the items of one row or column.
class CDragSortListLayout : public CSortingLayout {
 public:
  // The length of the row or column, with the start offset at both ends.
  int32_t GetExtent() const { return extent_; }

  void Arrange(CView* view) override;

 private:
  MotionPoint Confine(const CView& view, const CView& item) const override;

  int32_t extent_ = 0;
};
