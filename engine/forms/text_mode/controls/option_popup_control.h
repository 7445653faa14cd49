#pragma once

#include "engine/forms/questions/options.h"
#include "engine/forms/text_mode/controls/item_control.h"
#include "engine/forms/ui/list_box_control.h"

extern const ControlMethods OptionPopupControlMethods;

// A one-of question or a check box. Enter lists the options; '+' and '-' step through them.
class OptionPopupControl : public ItemControl {
 public:
  explicit OptionPopupControl(const ControlMethods& methods = OptionPopupControlMethods)
      : ItemControl(methods) {}

  uint16_t GetControlHeight(const FrameLayout& frame) override;
  void CancelEdit() override;

 protected:
  EFI_STATUS OnDraw() override;

  std::u16string OptionText(size_t index) const;

  // Leaves no list box when it cannot be made. The list box calls `done` when it ends; the caller
  // draws it.
  void OpenListBox(Callback done);
  // Closes the list box if it has ended, and says whether it had.
  bool CloseEndedListBox();

  OptionList list_;
  size_t selected_ = 0;
  std::unique_ptr<ListBoxControl> list_box_;
  bool list_box_ended_ = false;

 private:
  EFI_STATUS DrawItem(uint8_t attribute) override;
  EFI_STATUS OnAction(ActionObject& action) override;

  bool SelectValue(uint64_t value);
  void OptionPopupSelectCurrent();
  void RepairValue();

  void OptionListBoxDone(const ControlCallbackData& data);
  EFI_STATUS ServeListBox(ActionObject& action);
  void Step(bool forward);
  void StepOrderPosition(bool up);
  void OptionPopupReportValue();
  ByteView AsStored(const uint64_t& number) const;

  // The entry that the list box ended with, when one was chosen.
  std::optional<size_t> ListBoxChoiceMade;
};
