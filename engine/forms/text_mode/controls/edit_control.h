#pragma once

#include "engine/forms/text_mode/controls/item_control.h"

extern const ControlMethods EditControlMethods;

// A text that is edited where it stands, in the value column.
class EditControl : public ItemControl {
 public:
  explicit EditControl(const ControlMethods& methods = EditControlMethods) : ItemControl(methods) {}

  EFI_STATUS Initialize(const ControlRecord& record) override;
  // Losing the focus ends the edit, and leaves the text as it was typed.
  EFI_STATUS SetFocus(bool on) override;

 protected:
  EFI_STATUS DrawItem(uint8_t attribute) override;
  EFI_STATUS OnAction(ActionObject& action) override;

  bool IsEditing() const { return popup_open_; }
  // Puts back the text from before the edit.
  EFI_STATUS Undo();

  std::u16string text_;

 private:
  void BeginEdit();
  EFI_STATUS Commit();
  EFI_STATUS Type(const ActionKeyData& key);

  std::u16string saved_text_;
  size_t max_length_ = 0;
  char16_t mask_ = 0;
};
