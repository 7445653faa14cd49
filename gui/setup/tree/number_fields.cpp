#include "gui/setup/tree/number_fields.h"

#include <algorithm>

#include "engine/core/lib/calendar.h"

namespace {

// The field takes more years than the clock does.
constexpr uint16_t kFirstTypedYear = 1970;
constexpr uint16_t kLastTypedYear = 2999;
constexpr uint16_t kFirstClockYear = 1998;
constexpr uint16_t kLastClockYear = 2097;

constexpr uint16_t kLastMonth = 12;
constexpr uint16_t kLastHour = 23;
constexpr uint16_t kLastMinute = 59;

constexpr uint16_t kLastUnicastOctet = 223;
constexpr uint16_t kLastOctet = 255;

uint16_t MonthLength(const EFI_TIME& date) {
  return static_cast<uint16_t>(DateDaysInMonth(date.Year, date.Month));
}

ItemNumericRange Range(uint16_t minimum, uint16_t maximum) {
  return {.minimum = minimum, .maximum = maximum, .step = 1};
}

}  // namespace

uint16_t TimeFieldGet(const EFI_TIME& time, ItemKind field) {
  switch (field) {
    case ItemKind::kYear:
      return time.Year;
    case ItemKind::kMonth:
      return time.Month;
    case ItemKind::kDay:
      return time.Day;
    case ItemKind::kHour:
      return time.Hour;
    case ItemKind::kMinute:
      return time.Minute;
    default:
      return time.Second;
  }
}

void TimeFieldSet(EFI_TIME& time, ItemKind field, uint16_t value) {
  switch (field) {
    case ItemKind::kYear:
      time.Year = std::clamp(value, kFirstClockYear, kLastClockYear);
      break;
    case ItemKind::kMonth:
      time.Month = std::clamp<uint16_t>(value, 1, kLastMonth);
      break;
    case ItemKind::kDay:
      time.Day = std::clamp<uint16_t>(value, 1, MonthLength(time));
      break;
    case ItemKind::kHour:
      time.Hour = value > kLastHour ? 0 : value;
      break;
    case ItemKind::kMinute:
      time.Minute = value > kLastMinute ? 0 : value;
      break;
    default:
      time.Second = value > kLastMinute ? 0 : value;
      break;
  }
  time.Day = std::min<uint16_t>(time.Day, MonthLength(time));
}

ItemNumericRange TimeFieldRange(const EFI_TIME& time, ItemKind field) {
  switch (field) {
    case ItemKind::kYear:
      return Range(kFirstTypedYear, kLastTypedYear);
    case ItemKind::kMonth:
      return Range(1, kLastMonth);
    case ItemKind::kDay:
      return Range(1, MonthLength(time));
    case ItemKind::kHour:
      return Range(0, kLastHour);
    default:
      return Range(0, kLastMinute);
  }
}

ItemNumericRange OctetRange(ItemKind field) {
  return Range(0, field == ItemKind::kFirstOctet ? kLastUnicastOctet : kLastOctet);
}
