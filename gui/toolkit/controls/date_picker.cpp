#include "gui/toolkit/controls/date_picker.h"

#include "engine/core/lib/calendar.h"

namespace {

enum Field : size_t { kDay, kMonth, kYear };

constexpr uint32_t kTextColor = 0xFFFFFFFF;
constexpr int32_t kFirstYear = 1990;
constexpr int32_t kLastYear = 2100;
constexpr int32_t kDecember = 12;

}  // namespace

CDatePicker::CDatePicker(CView* parent) : CFieldPicker(parent, kTextColor) {}

CDatePicker::Fields CDatePicker::ReadFields(const EFI_TIME& time) const {
  return {time.Day, time.Month, time.Year};
}

void CDatePicker::WriteFields(const Fields& fields, EFI_TIME& time) const {
  time.Day = static_cast<uint8_t>(fields[kDay]);
  time.Month = static_cast<uint8_t>(fields[kMonth]);
  time.Year = static_cast<uint16_t>(fields[kYear]);
}

CDatePicker::FieldRange CDatePicker::GetRange(size_t field, const Fields& fields) const {
  if (field == kYear) return {kFirstYear, kLastYear};
  return {1, field == kMonth
                 ? kDecember
                 : static_cast<int32_t>(DateDaysInMonth(fields[kYear], fields[kMonth]))};
}

const char16_t* CDatePicker::GetFormat(size_t field) const {
  return field == kYear ? u"%04d" : u" %02d ";
}
