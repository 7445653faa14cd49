#pragma once

#include <cstdint>

#include "gui/toolkit/containers/scroller.h"
#include "gui/toolkit/items/setup_item.h"

// A container whose items lie in one line on a view that scrolls to keep the focus in sight.
class CScrollingContainer : public CSetupItem {
 public:
  CView* GetChildHostView() override { return list_view_; }

  void OnWidthChanged() override;
  void OnHeightChanged() override;

 protected:
  explicit CScrollingContainer(CView* parent);

  virtual ScrollAxis GetAxis() const = 0;
  CScroller* GetScroller() const { return scroller_; }
  CView* GetListView() const { return list_view_; }
  // A container parameter, scaled along the axis.
  int32_t ScaledAlongAxis(int32_t pixels) const;

  // Scrolls an item of this container into the viewport, a spacing away from the edge.
  void Reveal(CView* item);
  // These return whether there was an item to focus.
  bool RevealAndFocus(CView* item);
  bool FocusHome();
  bool FocusEnd();

 private:
  CScroller* scroller_;
  CView* list_view_;
};
