#pragma once

#include "engine/forms/text_mode/controls/option_popup_control.h"

extern const ControlMethods OrderedListControlMethods;

// An ordered list, one item to the row. In its list box '+' and '-' move the item under the cursor;
// closing the box, even with Esc, keeps the order.
class OrderedListControl : public OptionPopupControl {
 public:
  OrderedListControl() : OptionPopupControl(OrderedListControlMethods) {}

  uint16_t GetControlHeight(const FrameLayout& frame) override;

 private:
  EFI_STATUS DrawItem(uint8_t attribute) override;
  EFI_STATUS OnAction(ActionObject& action) override;

  void OrderedListSortItems();
  void BeginMoving();
  void OrderedListBoxDone(const ControlCallbackData& data);
  void ShowOrder();
  ActionCode TrackDrag(const ActionObject& action);
  EFI_STATUS MoveItem(bool up);
  void OrderedListReportValue();

  bool dragging_ = false;
};
