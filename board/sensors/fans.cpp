/*
 * Simulates three fans behind a register-level controller. InstallFanController turns the saved
 * settings into curves in `chip` and bits in the mode lines, then opens both to outside reads and
 * writes. MeasureFanSpeed takes the duty from `chip` on each call and maps it to the motor's range
 * of speeds, so a later register write changes the next reading. Calibrate stores each fan's mode
 * and stalling duty on request.
 */
#include "board/sensors/fans.h"

#include <algorithm>

#include "board/chipset/chipset.h"
#include "board/forms/factory_defaults.h"
#include "board/log.h"
#include "board/sensors/drift.h"
#include "board/sensors/fan_chip.h"
#include "platform/uefi/handles.h"
#include "platform/uefi/owners.h"
#include "platform/vendor/fan_profile.h"
#include "platform/vendor/fan_variables.h"

namespace board {
namespace {

struct Motor {
  bool three_pins;  // Found by "Auto" to need DC mode.
  int32_t lowest_speed;
  int32_t top_speed;
  uint8_t lowest_duty[kXiFanProfileSets];  // Percent, in PWM and in DC mode. Below it, it stalls.
  Drift wobble = {4, 9};
};

// Indexed by the value of Fan, as are kFanModeLines and the saved settings, so the rows must keep
// the order of that enumeration.
Motor motors[kXiFanCount] = {
    {false, 420, 2200, {14, 42}},
    {false, 320, 1500, {16, 45}},
    {true, 300, 1400, {18, 48}},
};

FanChip chip;
bool cpu_fan_is_dc = false;
uint32_t mode_lines_enable = 0;
uint32_t mode_lines_level = 0;
ScopedEvent calibration_request;

bool RunsOnDc(size_t fan) {
  // A fan without a mode line keeps its mode in cpu_fan_is_dc. The others run on DC while their
  // line is enabled and its level is low.
  if (!kFanModeLines[fan]) return cpu_fan_is_dc;
  return mode_lines_enable & ~mode_lines_level & kFanModeLines[fan];
}

template <typename Variable>
EFI_STATUS Store(const Variable& value) {
  return WriteVariable(Variable::kName, Variable::kGuid, Variable::kAttributes, AsBytes(value));
}

uint8_t Duty(uint8_t percent) { return std::min(FanPercentToDuty(percent), kFullDuty); }

FanChip::Curve ManualCurve(const XiFanSettings& fan, bool dc) {
  return {.start = {fan.lower_temperature[dc], Duty(fan.lower_duty[dc])},
          .bend = {fan.middle_temperature[dc], Duty(fan.middle_duty[dc])},
          .end = {fan.upper_temperature, Duty(fan.upper_duty)},
          .may_stop = dc && fan.allow_fan_off};
}

// A preset reaches full speed at its third point, in DC mode at its second.
FanChip::Curve PresetCurve(size_t fan, XiFanProfile profile, bool dc) {
  const auto presets = PowerOnSettings<XiFanConfigVariable>();
  const XiFanBaseCurve& base = presets.base[fan][dc];
  const auto temperature = [&](size_t point) -> uint8_t {
    int32_t degrees = base.temperature[point];
    if (profile == XiFanProfile::kTurbo) degrees -= presets.turbo_decrement[dc][point];
    if (profile == XiFanProfile::kSilent) degrees += presets.silent_increment[dc][point];
    return degrees;
  };
  // In DC mode the bend coincides with the end. SlopeBetween then yields its maximum for the
  // second part, so Program keeps the first slope as it is, and full speed begins at that
  // temperature.
  const FanChip::Point end = {temperature(dc ? 1 : 2), kFullDuty};
  return {.start = {temperature(0), base.duty[0]},
          .bend = dc ? end : FanChip::Point{temperature(1), base.duty[1]},
          .end = end};
}

void StartFan(size_t fan, const XiFanSettings& saved) {
  // Any control other than DC and PWM goes by the motor's pins.
  const bool dc = saved.control == XiFanControl::kDc ||
                  (saved.control != XiFanControl::kPwm && motors[fan].three_pins);
  if (!kFanModeLines[fan]) cpu_fan_is_dc = dc;
  if (dc) mode_lines_enable |= kFanModeLines[fan];
  // Off still records the mode above, but leaves the fan's curve registers at zero, which DutyAt
  // turns into full duty from 0 degrees up.
  if (saved.control == XiFanControl::kOff) return;
  const bool manual = saved.profile == XiFanProfile::kManual;
  chip.Program(fan + 1, manual ? ManualCurve(saved, dc) : PresetCurve(fan, saved.profile, dc));
}

void ClaimModeRegister(uint64_t address, uint32_t& contents) {
  // The lambdas hold a reference, so `contents` must outlive the claim; both callers pass
  // variables at namespace scope. RunsOnDc therefore sees whatever is written here.
  ClaimRegisters({.space = AddressSpace::kMemory,
                  .first = address,
                  .count = sizeof contents,
                  .read = [&contents](uint64_t, size_t) { return contents; },
                  .write = [&contents](uint64_t, size_t, uint64_t value) { contents = value; }});
}

EFI_STATUS ReadRegister(uint8_t bank, uint8_t index, uint8_t* value) {
  if (bank >= FanChip::kBankCount) return EFI_INVALID_PARAMETER;
  *value = chip[{bank, index}];
  return EFI_SUCCESS;
}

EFI_STATUS WriteRegister(uint8_t bank, uint8_t index, uint8_t value) {
  if (bank >= FanChip::kBankCount) return EFI_INVALID_PARAMETER;
  Log("fans: %u:%02X = %02X", bank, index, value);
  chip[{bank, index}] = value;
  return EFI_SUCCESS;
}

constexpr FanRegisterProtocol kRegisterAccess = {
    .reserved = {}, .Read = ReadRegister, .Write = WriteRegister};

void Calibrate() {
  FanCalibrateDataVariable data = {};
  FanCalibrateFlagVariable modes = {};
  for (size_t fan = 0; fan < kXiFanCount; ++fan) {
    // Stored in percent, as Motor has it, and not converted to the chip's duty as in
    // MeasureFanSpeed.
    data.minimum_duty[fan] = motors[fan].lowest_duty[RunsOnDc(fan)];
    modes.fan[fan] = RunsOnDc(fan) ? FanCalibration::kDc : FanCalibration::kPwm;
  }
  // The modes are written only once the minimum duties have been stored.
  const bool stored = !EFI_ERROR(Store(data)) && !EFI_ERROR(Store(modes));
  Log("fans: %s", stored ? "calibrated" : "the calibration could not be stored");
}

}  // namespace

int32_t MeasureFanSpeed(Fan fan, int32_t temperature) {
  const auto index = static_cast<size_t>(fan);
  Motor& motor = motors[index];
  const int32_t duty = chip.DutyAt(index + 1, temperature);
  const int32_t lowest = Duty(motor.lowest_duty[RunsOnDc(index)]);
  if (duty < lowest) return 0;
  const int32_t duties = kFullDuty - lowest;
  // A fan that starts only at full duty runs at its top speed or not at all.
  if (duties <= 0) return motor.top_speed + motor.wobble.Next();
  // For the CPU fan, a duty halfway between its lowest and full gives 420 + 1780 / 2 = 1310 RPM
  // before the wobble.
  return motor.lowest_speed + (motor.top_speed - motor.lowest_speed) * (duty - lowest) / duties +
         motor.wobble.Next();
}

EFI_STATUS InstallFanController() {
  const auto saved = PowerOnSettings<XiFanVariable>();
  for (size_t fan = 0; fan < kXiFanCount; ++fan) StartFan(fan, saved.fan[fan]);
  ClaimModeRegister(kFanModeLinesEnable, mode_lines_enable);
  ClaimModeRegister(kFanModeLinesLevel, mode_lines_level);
  RETURN_IF_ERROR(InstallProtocol(&kRegisterAccess));

  // This reports what the motors' pins call for, whatever control the user saved.
  SetupHwmFeaturesVariable found = {};
  found.cpu_fan_is_dc = motors[0].three_pins;
  found.chassis_fan_is_dc[0] = motors[1].three_pins;
  found.chassis_fan_is_dc[1] = motors[2].three_pins;
  return Store(found);
}

EFI_STATUS InstallFanCalibration() {
  return calibration_request.CreateProtocolNotify(FanCalibrationRequestProtocol::kGuid, Calibrate);
}

}  // namespace board
