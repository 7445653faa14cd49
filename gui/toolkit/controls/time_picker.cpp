/*
 * Maps the hour, minute and second of an EFI_TIME to the three numbered fields that the base class
 * edits, with Field as the order shared by all overrides.
 */
#include "gui/toolkit/controls/time_picker.h"

#include "gui/toolkit/controls/item_label.h"

namespace {

enum Field : size_t { kHour, kMinute, kSecond };

constexpr int32_t kLastHour = 23;
constexpr int32_t kLastMinuteOrSecond = 59;

}  // namespace

CTimePicker::CTimePicker(CView* parent) : CFieldPicker(parent, kItemTextColor) {}

CTimePicker::Fields CTimePicker::ReadFields(const EFI_TIME& time) const {
  return {time.Hour, time.Minute, time.Second};
}

// Touches only these three members; the rest of the time keeps its values.
void CTimePicker::WriteFields(const Fields& fields, EFI_TIME& time) const {
  time.Hour = static_cast<uint8_t>(fields[kHour]);
  time.Minute = static_cast<uint8_t>(fields[kMinute]);
  time.Second = static_cast<uint8_t>(fields[kSecond]);
}

CTimePicker::FieldRange CTimePicker::GetRange(size_t field, const Fields&) const {
  return {0, field == kHour ? kLastHour : kLastMinuteOrSecond};
}

// Minute 7 becomes " 07 ", second 7 just "07".
const char16_t* CTimePicker::GetFormat(size_t field) const {
  return field == kSecond ? u"%02d" : u" %02d ";
}
