#pragma once

#include "engine/forms/text_mode/controls/item_control.h"

// A value of three fields that are edited one at a time. Tab and Enter go to the next; '+' and '-'
// step a field and write it at once; digits are shifted in from the right.
class DateTimeControl : public ItemControl {
 public:
  EFI_STATUS SetFocus(bool on) override;
  uint16_t GetControlHeight(const FrameLayout& frame) override { return DateTimeGetHeight(frame); }

 protected:
  static constexpr size_t kFieldCount = 3;

  using ItemControl::ItemControl;

  virtual unsigned GetField(const EFI_TIME& value, size_t field) const = 0;
  virtual void SetField(EFI_TIME& value, size_t field, unsigned number) const = 0;
  virtual size_t DigitsOf(size_t) const { return 2; }
  // Steps the edited field of `value` up or down, and writes it.
  virtual void StepField(EFI_TIME& value, bool up) = 0;

  size_t EditedField() const { return field_; }
  bool IsEditing() const { return popup_open_; }
  EFI_TIME Read() const;
  // False when the storage refuses the value.
  bool Write(const EFI_TIME& value) const;

  // The prompt, then "[", `lead`, the fields with `separator` between them, and "]".
  void DrawFields(const EFI_TIME& value, std::u16string_view lead, char16_t separator,
                  uint8_t attribute) const;

  // OnAction for the graphical setup, whose pointer knows rows but no columns.
  EFI_STATUS OnActionInRow(ActionObject& action);

 private:
  EFI_STATUS OnAction(ActionObject& action) override;

  uint16_t DateTimeGetHeight(const FrameLayout& frame) const;
  std::u16string FieldText(const EFI_TIME& value, size_t field) const;
  EFI_STATUS Serve(const ActionObject& action, bool pointer_on_control);
  void Step(bool up);
  void ShiftIn(char16_t digit);
  bool CommitField();

  size_t field_ = 0;
  std::u16string typed_;  // What the edited field shows during an edit.
};
