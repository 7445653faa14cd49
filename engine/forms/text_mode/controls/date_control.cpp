#include "engine/forms/text_mode/controls/date_control.h"

#include "engine/core/hii/hii_strings.h"
#include "engine/core/lib/calendar.h"
#include "strings/text_mode.h"

namespace {

enum Field : size_t { kMonth, kDay, kYear };

struct Limits {
  unsigned first;
  unsigned last;
};
constexpr Limits kLimits[] = {{1, 12}, {1, 31}, {0, 9999}};

constexpr uint8_t kDaysOfEveryMonth = 28;

constexpr StringId kWeekdays[] = {Str::kSunday,   Str::kMonday, Str::kTuesday, Str::kWednesday,
                                  Str::kThursday, Str::kFriday, Str::kSaturday};

}  // namespace

EFI_STATUS DateControl::DrawItem(uint8_t attribute) {
  const EFI_TIME date = Read();
  DrawFields(date, EngineText(kWeekdays[DateDayOfWeek(date)]) + u' ', u'/', attribute);
  return EFI_SUCCESS;
}

unsigned DateControl::GetField(const EFI_TIME& date, size_t field) const {
  return field == kMonth ? date.Month : field == kDay ? date.Day : date.Year;
}

void DateControl::SetField(EFI_TIME& date, size_t field, unsigned number) const {
  if (field == kYear) {
    date.Year = static_cast<uint16_t>(number);
  } else {
    (field == kMonth ? date.Month : date.Day) = static_cast<uint8_t>(number);
  }
}

size_t DateControl::DigitsOf(size_t field) const { return field == kYear ? 4 : 2; }

void DateControl::StepField(EFI_TIME& date, bool up) {
  up ? DateControlIncrement(date) : DateControlDecrement(date);
}

// Only the storage knows which dates it takes. A refusal means a month that is too short or,
// failing that, a year beyond the clock's, and then the date stays as it was.

void DateControl::DateControlIncrement(EFI_TIME& date) {
  const auto [first, last] = kLimits[EditedField()];
  const unsigned number = GetField(date, EditedField());
  SetField(date, EditedField(), number >= last ? first : number + 1);
  if (Write(date)) return;
  date.Day = 1;
  if (!Write(date)) date = Read();
}

void DateControl::DateControlDecrement(EFI_TIME& date) {
  const auto [first, last] = kLimits[EditedField()];
  const unsigned number = GetField(date, EditedField());
  SetField(date, EditedField(), number <= first ? last : number - 1);
  for (; !Write(date); --date.Day) {
    if (date.Day > kDaysOfEveryMonth) continue;
    date = Read();
    return;
  }
}
