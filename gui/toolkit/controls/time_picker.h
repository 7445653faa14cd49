#pragma once

#include "gui/toolkit/controls/field_picker.h"

// Edits the hour, minute and second of an `EFI_TIME`.
class CTimePicker : public CFieldPicker {
 public:
  explicit CTimePicker(CView* parent);

 private:
  Fields ReadFields(const EFI_TIME& time) const override;
  void WriteFields(const Fields& fields, EFI_TIME& time) const override;
  FieldRange GetRange(size_t field, const Fields& fields) const override;
  const char16_t* GetFormat(size_t field) const override;
};
