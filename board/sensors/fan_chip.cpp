/*
 * Turns a three-point fan curve into controller registers and works a duty back out of them.
 * Program stores the second slope as an increase over the first and DutyAt adds the two up again,
 * so both must agree on that encoding. DutyAt reads nothing but registers, so a write through
 * operator[] changes its answer too.
 */
#include "board/sensors/fan_chip.h"

#include <algorithm>

#include "platform/vendor/fan_profile.h"

namespace board {
namespace {

uint8_t SlopeBetween(FanChip::Point from, FanChip::Point to) {
  // Points at equal or falling temperatures get the steepest slope, which also avoids a division
  // by zero.
  if (to.temperature <= from.temperature) return kFanSlopeMask;
  const int32_t slope =
      kFanSlopeScale * (to.duty - from.duty) / (to.temperature - from.temperature);
  return std::clamp<int32_t>(slope, 0, kFanSlopeMask);
}

}  // namespace

void FanChip::Program(uint8_t fan, const Curve& curve) {
  FanChip& chip = *this;
  const FanRegisters registers(fan);
  uint8_t first = SlopeBetween(curve.start, curve.bend);
  uint8_t second = SlopeBetween(curve.bend, curve.end);
  // Like setup, lay a straight line under a curve that flattens.
  if (first > second) first = second = SlopeBetween(curve.start, curve.end);

  chip[registers.stop_temperature] = curve.may_stop ? curve.start.temperature : kFanNeverStops;
  chip[registers.start_temperature] = curve.start.temperature;
  chip[registers.start_duty] = curve.start.duty;
  chip[registers.slope] = first;
  chip[registers.break_temperature] = curve.bend.temperature;
  // The straightening above keeps `second` from being below `first`, so the difference is never
  // negative: slopes 10 and 25 store 15.
  chip[registers.slope_change] = kFanSlopeChangeEnabled | (second - first);
  chip[registers.full_speed_temperature] = curve.end.temperature;
}

uint8_t FanChip::DutyAt(uint8_t fan, int32_t temperature) const {
  const FanChip& chip = *this;
  const FanRegisters registers(fan);
  if (temperature < static_cast<int8_t>(chip[registers.stop_temperature])) return 0;
  // With all registers still zero, any temperature from 0 up ends here, hence full duty before
  // programming.
  if (temperature >= chip[registers.full_speed_temperature]) return kFullDuty;

  const int32_t slope = chip[registers.slope] & kFanSlopeMask;
  int32_t rise = slope * std::max(temperature - chip[registers.start_temperature], 0);
  if (const uint8_t change = chip[registers.slope_change]; change & kFanSlopeChangeEnabled) {
    const int32_t second_slope = (slope + change) & kFanSlopeMask;
    rise += (second_slope - slope) * std::max(temperature - chip[registers.break_temperature], 0);
  }
  return std::clamp<int32_t>(chip[registers.start_duty] + rise / kFanSlopeScale, 0, kFullDuty);
}

}  // namespace board
