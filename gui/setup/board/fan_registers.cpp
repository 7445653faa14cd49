/*
 * Turns a fan's profile into register writes. `FanProgramProfile` picks a setter by the profile's
 * kind and set, and the setter fills that fan's registers. A curve becomes a start temperature and
 * duty, a slope, and at most one break, where a stored change is added to the slope. The curve
 * setters finish with `Latch`, after their other writes. The protocol is looked up again for each
 * access; without it a read gives 0 and a write does nothing.
 */
#include "gui/setup/board/fan_registers.h"

#include <algorithm>

#include "platform/uefi/handles.h"
#include "platform/vendor/fan_controller.h"

namespace {

constexpr uint8_t kCpuFanNumber = 1;
constexpr int32_t kTopDuty = kFullDuty;

uint8_t Read(FanRegister where) {
  uint8_t value = 0;
  if (const auto* access = LocateProtocol<FanRegisterProtocol>()) {
    access->Read(where.bank, where.index, &value);
  }
  return value;
}

void Write(FanRegister where, uint8_t value) {
  if (const auto* access = LocateProtocol<FanRegisterProtocol>()) {
    access->Write(where.bank, where.index, value);
  }
}

// In eighths of a PWM step per degree. The result may not fit a register.
int32_t Slope(int32_t rise, int32_t degrees) {
  // A segment without width has no slope, and the divisions below must not see a zero.
  if (degrees == 0) return kFanSlopeMask;
  // Takes the fraction in thousandths and rounds it down to eighths. A rise of 51 over 20 degrees
  // is 2.55: the 550 thousandths give 4 eighths, the whole 2 gives 16, and the result is 20.
  const int32_t eighths = rise * 1000 / degrees % 1000 / (1000 / kFanSlopeScale);
  return rise / degrees * kFanSlopeScale | eighths;
}

// A segment that is too steep, that falls or that has no width gets the steepest slope there is.
uint8_t SaturatedSlope(int32_t rise, int32_t degrees) {
  if (degrees <= 0) return kFanSlopeMask;
  // The comparison is unsigned, so the negative slope of a falling segment turns into a huge
  // number and is capped like one that is too steep.
  return std::min<uint32_t>(Slope(rise, degrees), kFanSlopeMask);
}

void ClearFurtherSlopeChanges(const FanRegisters& registers) {
  for (const FanRegister where : registers.further_slope_changes) Write(where, 0);
}

void SetSegment(const FanRegisters& registers, uint8_t start, uint8_t end, uint8_t duty) {
  Write(registers.start_temperature, start);
  Write(registers.full_speed_temperature, end);
  Write(registers.start_duty, duty);
}

// The slope change carries the enable bit, so it is written after the temperature and the source
// that it relies on.
void SetBreak(const FanRegisters& registers, uint8_t temperature, uint8_t slope_change) {
  Write(registers.break_temperature, temperature);
  Write(registers.break_source, 0);
  Write(registers.slope_change, slope_change | kFanSlopeChangeEnabled);
  ClearFurtherSlopeChanges(registers);
}

void ClearBreaks(const FanRegisters& registers) {
  Write(registers.slope_change, 0);
  ClearFurtherSlopeChanges(registers);
}

void Latch(const FanRegisters& registers) {
  Write(registers.mode, Read(registers.mode) | kFanModeAutomatic);
  // The bit is set and then cleared, which makes one pulse per call. Both steps read the register
  // first to keep its other bits.
  Write(kFanLatchRegister, Read(kFanLatchRegister) | kFanLatchBit);
  Write(kFanLatchRegister, Read(kFanLatchRegister) & ~kFanLatchBit);
}

}  // namespace

void FanProgramProfile(uint8_t fan, const FanProfile& profile, FanProfileKind kind, bool fan_off) {
  const FanCurve* curve = profile.CurveOf(kind);
  if (!curve) return;
  const auto& [t, d] = *curve;
  if (kind == FanProfileKind::kFullSpeed) {
    FanRegSetFullSpeed(fan);
  } else if (kind == FanProfileKind::kManual) {
    // Point 0 of a manual curve is not used. The setter leaves the stop temperature alone, so it
    // is written here in either case, or the value of an earlier profile would stay.
    FanRegSetCurveThreePoints(fan, t[1], d[1], t[2], d[2], t[3], d[3]);
    const bool stops = fan_off && fan != kCpuFanNumber;
    Write(FanRegisters(fan).stop_temperature, stops ? t[1] : kFanNeverStops);
  } else if (profile.set == FanProfileSet::kPwm) {
    FanRegSetCurveTwoSlopes(fan, t[0], t[1], t[2], d[0], d[1]);
  } else {
    FanRegSetCurveOneSlope(fan, t[0], t[1], d[0]);
  }
}

void FanRegSetFullSpeed(uint8_t fan) {
  const FanRegisters registers(fan);
  Write(registers.stop_temperature, kFanNeverStops);
  Write(registers.start_duty, kFullDuty);
  ClearBreaks(registers);
}

void FanRegSetCurveOneSlope(uint8_t fan, uint8_t t0, uint8_t t1, uint8_t d0) {
  const FanRegisters registers(fan);
  Write(registers.stop_temperature, kFanNeverStops);
  SetSegment(registers, t0, t1, d0);
  Write(registers.slope, Slope(kTopDuty - d0, t1 - t0) & kFanSlopeMask);
  Write(registers.hysteresis, 0);
  ClearBreaks(registers);
  Latch(registers);
}

void FanRegSetCurveTwoSlopes(uint8_t fan, uint8_t t0, uint8_t t1, uint8_t t2, uint8_t d0,
                             uint8_t d1) {
  const FanRegisters registers(fan);
  const int32_t first = Slope(d1 - d0, t1 - t0);
  const int32_t second = Slope(kTopDuty - d1, t2 - t1);
  // Switches the old break off before the segment changes, so that it is not combined with the new
  // values.
  Write(registers.slope_change, 0);
  Write(registers.stop_temperature, kFanNeverStops);
  SetSegment(registers, t0, t2, d0);
  Write(registers.slope, first & kFanSlopeMask);
  Write(registers.hysteresis, 0);
  SetBreak(registers, t1, second - first);
  Latch(registers);
}

void FanRegSetCurveThreePoints(uint8_t fan, uint8_t t1, uint8_t d1, uint8_t t2, uint8_t d2,
                               uint8_t t3, uint8_t d3) {
  // Example: 60 at 40 degrees, 100 at 50 and 120 at 70 give slopes of 32 and 8 eighths. The curve
  // flattens, so both become 16, the slope from the first point to the last, and the change at the
  // break is 0.
  const FanRegisters registers(fan);
  uint8_t first = SaturatedSlope(d2 - d1, t2 - t1);
  uint8_t second = SaturatedSlope(d3 - d2, t3 - t2);
  // A curve that flattens is programmed as one straight segment.
  if (first > second && t3 > t1) first = second = SaturatedSlope(d3 - d1, t3 - t1);
  Write(registers.slope_change, 0);
  SetSegment(registers, t1, t3, d1);
  // Only the slope bits are replaced; whatever else the register holds is kept.
  Write(registers.slope, (Read(registers.slope) & ~kFanSlopeMask) | first);
  SetBreak(registers, t2, second - first);
  Latch(registers);
}
