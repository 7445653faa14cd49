#pragma once

#include "gui/toolkit/controls/field_picker.h"

// Edits the day, month and year of an `EFI_TIME`.
class CDatePicker : public CFieldPicker {
 public:
  explicit CDatePicker(CView* parent);

 private:
  Fields ReadFields(const EFI_TIME& time) const override;
  void WriteFields(const Fields& fields, EFI_TIME& time) const override;
  FieldRange GetRange(size_t field, const Fields& fields) const override;
  const char16_t* GetFormat(size_t field) const override;
};
