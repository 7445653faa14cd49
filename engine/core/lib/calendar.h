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
