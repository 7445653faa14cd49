#pragma once

#include <cstdint>

#include "gui/toolkit/containers/linear_layout.h"
#include "gui/toolkit/containers/scroller.h"
#include "gui/toolkit/items/setup_item.h"

// A scrolling column of items that keeps the focused one in view.
class CVerticalListContainer : public CSetupItem {
 public:
  static constexpr ClassId kClassId{u"CVerticalListContainer"};

  explicit CVerticalListContainer(CView* parent);

  CView* GetViewport() const { return GetContentView(); }
  // The view that holds the items and moves in the viewport.
  CView* GetListView() const { return list_view_; }
  CView* GetChildHostView() override { return list_view_; }
  // Scrolls just far enough that `item`, one of the list's, shows whole. The focus stays.
  void ShowItem(CView* item);

  void ApplyLayoutProperties(LayoutProperties properties) override;
  bool OnKey(ActionCode code) override;
  void OnCommand(GuiCommand command) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  void MoveUp();
  void MoveDown();
  void PageUp();
  void PageDown();
  void MoveHome();
  void MoveEnd();
  void MoveEndKeepingFocus();
  // Scrolls to the end and returns the last view that can take the focus.
  CView* ScrollToEnd();
  void FocusFirstOnPage();
  void Reveal(CView* item, int32_t margin, ScrollEdge edge);
  void RevealLastFocusedView();
  bool Overflows() const { return list_view_->GetHeight() > GetViewport()->GetHeight(); }

  CScroller* scroller_;
  CView* list_view_;
  CLinearLayout* layout_;
};
