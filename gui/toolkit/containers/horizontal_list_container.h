/*
 * Declares a horizontal scrolling list whose focus movement is steered by two settings, wrap_ and
 * activate_on_move_, read from the layout properties.
 */
#pragma once

#include "gui/toolkit/containers/focus_search.h"
#include "gui/toolkit/containers/linear_layout.h"
#include "gui/toolkit/containers/scrolling_container.h"

// A scrolling row of items: a tab strip or a bar of buttons.
class CHorizontalListContainer : public CScrollingContainer {
 public:
  static constexpr ClassId kClassId{u"CHorizontalListContainer"};

  explicit CHorizontalListContainer(CView* parent);

  void ApplyLayoutProperties(LayoutProperties properties) override;
  bool OnKey(ActionCode code) override;
  void OnCommand(GuiCommand command) override;

 private:
  ScrollAxis GetAxis() const override { return ScrollAxis::kHorizontal; }
  // True only when an item of this list took the focus, not when a command went to the ancestor.
  bool MoveFocus(SearchOrder order);

  CLinearLayout* layout_;
  SearchWrap wrap_ = SearchWrap::kWrapAround;
  bool activate_on_move_ = false;
};
