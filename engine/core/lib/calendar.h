#pragma once

#include "platform/uefi/types.h"

// 0 for Sunday to 6 for Saturday, also for a date that makes no sense.
constexpr unsigned DateDayOfWeek(const EFI_TIME& date) {
  // Counting from March puts the leap day at the end of the year.
  const bool before_march = date.Month < 3;
  const unsigned month = before_march ? date.Month + 10u : date.Month - 2u;
  const unsigned year = before_march ? date.Year - 1u : date.Year;
  const unsigned century = year / 100;
  const unsigned rest = year % 100;
  return (date.Day + (13 * month - 1) / 5 + rest + rest / 4 + century / 4 + 5 * century) % 7;
}

// The number of days of `month` (1 to 12) in `year`; a month out of range counts as January.
constexpr unsigned DateDaysInMonth(unsigned year, unsigned month) {
  constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  constexpr unsigned kFebruary = 2;
  constexpr unsigned kDecember = 12;
  if (month < 1 || month > kDecember) return kDays[0];
  const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  return kDays[month - 1] + (month == kFebruary && leap ? 1 : 0);
}
