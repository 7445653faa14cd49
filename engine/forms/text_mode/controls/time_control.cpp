/*
 * Shows a time as three fields and steps the one being edited. DrawItem reads the stored time only
 * outside an edit; during one, each step writes the new time and copies it to shown_, from which
 * the next draw is made.
 */
#include "engine/forms/text_mode/controls/time_control.h"

namespace {

struct Field {
  uint8_t EFI_TIME::* member;
  unsigned last;
};
// The position in this table is the field number that GetField and SetField take, and `last` is
// the highest value before wrapping.
constexpr Field kFields[] = {
    {&EFI_TIME::Hour, 23}, {&EFI_TIME::Minute, 59}, {&EFI_TIME::Second, 59}};

}  // namespace

EFI_STATUS TimeControl::DrawItem(uint8_t attribute) {
  if (!IsEditing()) shown_ = Read();
  DrawFields(shown_, u"", u':', attribute);
  return EFI_SUCCESS;
}

unsigned TimeControl::GetField(const EFI_TIME& time, size_t field) const {
  return time.*kFields[field].member;
}

void TimeControl::SetField(EFI_TIME& time, size_t field, unsigned number) const {
  time.*kFields[field].member = static_cast<uint8_t>(number);
}

void TimeControl::StepField(EFI_TIME& time, bool up) {
  up ? TimeControlIncrement(time) : TimeControlDecrement(time);
}

void TimeControl::TimeControlIncrement(EFI_TIME& time) {
  const unsigned number = GetField(time, EditedField());
  // A field wraps without carrying: 23:59:00 with the minute stepped up becomes 23:00:00.
  SetField(time, EditedField(), number >= kFields[EditedField()].last ? 0 : number + 1);
  Write(time);
  shown_ = time;
}

void TimeControl::TimeControlDecrement(EFI_TIME& time) {
  const unsigned number = GetField(time, EditedField());
  SetField(time, EditedField(), number == 0 ? kFields[EditedField()].last : number - 1);
  Write(time);
  shown_ = time;
}
