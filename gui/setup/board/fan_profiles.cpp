#include "gui/setup/board/fan_profiles.h"

#include <algorithm>
#include <array>

#include "engine/core/variables/damaged_variables.h"
#include "engine/core/variables/var_cache.h"
#include "engine/forms/tables.h"
#include "gui/setup/board/fan_registers.h"
#include "gui/setup/setup_service.h"
#include "platform/hardware/hardware.h"
#include "platform/uefi/handles.h"
#include "platform/vendor/fan_controller.h"
#include "platform/vendor/sensors.h"

namespace {

EFI_HANDLE profiles_handle = nullptr;

constexpr size_t kCpuFan = 0;
// The stored profiles of a fan, and the halves of the pairs in its settings.
constexpr size_t kPwm = 0;
constexpr size_t kDc = 1;

// The points of a manual curve that the user sets.
constexpr size_t kLower = 1;
constexpr size_t kMiddle = 2;
constexpr size_t kUpper = 3;
constexpr size_t kLast = kFanCurvePoints - 1;

constexpr uint32_t kLeastGap = 5;  // Degrees between two points.
constexpr uint32_t kFullPercent = 100;
constexpr uint32_t kUncalibratedMinimumDuty[kXiFanProfileSets] = {51, 153};
constexpr FanCurve kFullSpeedCurve = {{0, 100, 100, 100, 100}, {255, 255, 255, 255, 255}};

constexpr auto InitialProfiles() {
  std::array<std::array<FanProfile, kXiFanProfileSets>, kXiFanCount> profiles = {};
  for (size_t fan = 0; fan < kXiFanCount; ++fan) {
    for (const size_t mode : {kPwm, kDc}) {
      FanProfile& profile = profiles[fan][mode];
      profile.fan_id = FanTable[fan].id;
      profile.set = mode == kDc ? FanProfileSet::kDc : FanProfileSet::kPwm;
      profile.fan_off_offered = mode == kDc && FanTable[fan].fan_off_offered;
      profile.full_speed = kFullSpeedCurve;
      profile.minimum_duty = kUncalibratedMinimumDuty[mode];
    }
  }
  return profiles;
}

constinit auto stored_profiles = InitialProfiles();

std::optional<size_t> FanIndex(uint32_t fan_id) {
  const FanTableEntry* entry = std::ranges::find(FanTable, fan_id, &FanTableEntry::id);
  if (entry == std::end(FanTable)) return std::nullopt;
  return entry - FanTable;
}

template <typename Variable>
std::optional<Variable> ReadStored() {
  return ReadVariableAs<Variable>(Variable::kName, Variable::kGuid);
}

uint32_t CpuTemperatureOffset() {
  auto* monitor = LocateProtocol<HardwareMonitorProtocol>();
  uint8_t state = 0;
  uint8_t offset = 0;
  if (monitor && !EFI_ERROR(monitor->QueryReady(monitor, &state))) {
    monitor->ReadRegister(monitor, HardwareMonitorProtocol::kTemperatureOffsetRegister, &offset);
  }
  return offset;
}

size_t ModeInUse(size_t fan, XiFanControl control) {
  if (control == XiFanControl::kDc) return kDc;
  if (control > XiFanControl::kAuto) return kPwm;
  const auto found = ReadStored<SetupHwmFeaturesVariable>();
  if (!found) return kPwm;
  const uint8_t is_dc = fan == kCpuFan ? found->cpu_fan_is_dc : found->chassis_fan_is_dc[fan - 1];
  return is_dc == 1 ? kDc : kPwm;
}

// A calibration holds only for the mode in which it was made.
uint32_t MinimumDuty(size_t fan, size_t mode) {
  const auto data = ReadStored<FanCalibrateDataVariable>();
  const auto flags = ReadStored<FanCalibrateFlagVariable>();
  const FanCalibration wanted = mode == kDc ? FanCalibration::kDc : FanCalibration::kPwm;
  if (!data || !flags || flags->fan[fan] != wanted) return kUncalibratedMinimumDuty[mode];
  return FanPercentToDuty(data->minimum_duty[fan]);
}

void LoadPresetCurves(FanProfile& profile, const XiFanConfigVariable& presets, size_t fan,
                      size_t mode) {
  const XiFanBaseCurve& base = presets.base[fan][mode];
  const uint32_t offset = fan == kCpuFan ? CpuTemperatureOffset() : 0;
  for (size_t point = 0; point < kFanCurvePoints; ++point) {
    // The points beyond the first that are sent to the controller.
    const bool shifted = point == 1 || (point == 2 && mode == kPwm);
    const uint32_t temperature = base.temperature[point] - (shifted ? offset : 0);
    profile.standard.temperature[point] = temperature;
    profile.turbo.temperature[point] = temperature - presets.turbo_decrement[mode][point];
    profile.silent.temperature[point] = temperature + presets.silent_increment[mode][point];
    const uint32_t duty = point == kLast ? kFullDuty : base.duty[point];
    profile.standard.duty[point] = profile.turbo.duty[point] = profile.silent.duty[point] = duty;
  }
}

void LoadManualCurve(FanProfile& profile, const XiFanSettings& settings, size_t mode) {
  profile.manual = {.temperature = {profile.minimum_temperature, settings.lower_temperature[mode],
                                    settings.middle_temperature[mode], settings.upper_temperature,
                                    kFanHighestTemperature},
                    .duty = {profile.minimum_duty, FanPercentToDuty(settings.lower_duty[mode]),
                             FanPercentToDuty(settings.middle_duty[mode]),
                             FanPercentToDuty(settings.upper_duty), kFullDuty}};
  FanCurveClamp(profile.manual, profile.minimum_temperature);
}

void LoadFan(size_t fan, const XiFanSettings& settings, const XiFanConfigVariable& presets) {
  const size_t mode_in_use = ModeInUse(fan, settings.control);
  for (const size_t mode : {kPwm, kDc}) {
    FanProfile& profile = stored_profiles[fan][mode];
    profile.kind = settings.control == XiFanControl::kOff
                       ? FanProfileKind::kFullSpeed
                       : static_cast<FanProfileKind>(settings.profile);
    if (fan == kCpuFan) profile.set = FanProfileSet::kFixed;
    profile.fan_off = profile.fan_off_offered ? settings.allow_fan_off : 0;
    if (mode == mode_in_use) profile.minimum_duty = MinimumDuty(fan, mode);
    LoadPresetCurves(profile, presets, fan, mode);
    LoadManualCurve(profile, settings, mode);
  }
  FanCurrentProfiles[fan] = stored_profiles[fan][mode_in_use];
}

void ChangeBits(uint64_t address, uint32_t bits, bool set) {
  const uint32_t others = hw::MmioRead32(address) & ~bits;
  hw::MmioWrite32(address, set ? others | bits : others);
}

void SwitchHeader(size_t fan, FanProfileSet set) {
  const uint32_t line = kFanModeLines[fan];
  if (!line || set > FanProfileSet::kDc) return;
  ChangeBits(kFanModeLinesEnable, line, set == FanProfileSet::kDc);
  if (set == FanProfileSet::kDc) ChangeBits(kFanModeLinesLevel, line, false);
}

void StoreManualCurve(XiFanSettings& settings, size_t mode, const FanCurve& points,
                      uint32_t minimum_duty) {
  settings.lower_temperature[mode] = points.temperature[kLower];
  settings.middle_temperature[mode] = points.temperature[kMiddle];
  settings.upper_temperature = std::min(points.temperature[kUpper], kFanHighestTemperature);
  settings.lower_duty[mode] = FanDutyToPercent(std::max(points.duty[kLower], minimum_duty));
  settings.middle_duty[mode] = FanDutyToPercent(points.duty[kMiddle]);
  settings.upper_duty = points.duty[kUpper] < minimum_duty
                            ? kFullPercent
                            : std::min(FanDutyToPercent(points.duty[kUpper]), kFullPercent);
}

// What this page and the board store: known choices, and points within the chart.
constexpr uint32_t kHottestPoint = 100;

bool IsSound(const XiFanSettings& settings) {
  const auto at_most = [](uint32_t most) {
    return [most](uint8_t value) { return value <= most; };
  };
  const uint8_t temperatures[] = {settings.lower_temperature[kPwm], settings.lower_temperature[kDc],
                                  settings.middle_temperature[kPwm],
                                  settings.middle_temperature[kDc], settings.upper_temperature};
  const uint8_t duties[] = {settings.lower_duty[kPwm], settings.lower_duty[kDc],
                            settings.middle_duty[kPwm], settings.middle_duty[kDc],
                            settings.upper_duty};
  return settings.control <= XiFanControl::kPwm && settings.profile <= XiFanProfile::kManual &&
         settings.allow_fan_off <= 1 && std::ranges::all_of(temperatures, at_most(kHottestPoint)) &&
         std::ranges::all_of(duties, at_most(kFullPercent));
}

// The board's preset curves rise and stay on the chart, also when Turbo and Silent shift them.
bool CanBeFollowed(const XiFanConfigVariable& presets) {
  for (size_t mode = 0; mode < kXiFanProfileSets; ++mode) {
    for (const auto& fan : presets.base) {
      const auto& temperature = fan[mode].temperature;
      if (!std::ranges::is_sorted(temperature)) return false;
      for (size_t point = 0; point < std::size(temperature); ++point) {
        if (temperature[point] < presets.turbo_decrement[mode][point] ||
            temperature[point] + presets.silent_increment[mode][point] > kHottestPoint) {
          return false;
        }
      }
    }
  }
  return true;
}

template <typename Variable>
std::optional<Variable> StandardValue() {
  const VarCacheList& defaults = EngineVarCache().VarCacheStdDefaults;
  for (size_t i = 0; i < std::min(EngineForms().VariableTable.size(), defaults.size()); ++i) {
    const VariableRecord& variable = EngineForms().VariableTable[i];
    if (variable.guid == Variable::kGuid && variable.name == Variable::kName) {
      return LoadAs<Variable>(defaults[i]);
    }
  }
  return std::nullopt;
}

// Curves that no fan can follow were not stored by the board: its standard presets stand in.
void MendDamagedPresets(XiFanConfigVariable& presets) {
  if (CanBeFollowed(presets)) return;
  VarReportDamaged(XiFanConfigVariable::kName,
                   "holds curves that no fan can follow; they are put back");
  const std::optional<XiFanConfigVariable> standard = StandardValue<XiFanConfigVariable>();
  if (standard && CanBeFollowed(*standard)) presets = *standard;
}

// Settings that no fan takes were not stored by this page: each such fan gets its standard
// settings back in the cache, or runs at full speed when there are none, and a save stores that.
void MendDamagedFans(XiFanVariable& settings) {
  if (std::ranges::all_of(settings.fan, IsSound)) return;
  VarReportDamaged(XiFanVariable::kName, "holds settings that no fan takes; they are put back");
  const std::optional<XiFanVariable> standard = StandardValue<XiFanVariable>();
  for (size_t fan = 0; fan < kXiFanCount; ++fan) {
    if (IsSound(settings.fan[fan])) continue;
    if (standard && IsSound(standard->fan[fan])) {
      settings.fan[fan] = standard->fan[fan];
    } else {
      settings.fan[fan] = {.control = XiFanControl::kOff, .profile = XiFanProfile::kStandard};
    }
  }
}

}  // namespace

void FanStartFresh() {
  FanCount = 0;
  std::ranges::fill(FanCurrentProfiles, FanProfile{});
  stored_profiles = InitialProfiles();
  profiles_handle = nullptr;
}

EFI_STATUS FanLoadSettings() {
  auto* settings = GuiCachedVariable<XiFanVariable>();
  auto* presets = GuiCachedVariable<XiFanConfigVariable>();
  if (!settings || !presets) return EFI_NOT_FOUND;
  MendDamagedFans(*settings);
  MendDamagedPresets(*presets);
  FanCount = kXiFanCount;
  for (size_t fan = 0; fan < kXiFanCount; ++fan) LoadFan(fan, settings->fan[fan], *presets);
  // One handle for good: a new one for each load would pile up, one more each time setup opens.
  // Reinstalling the same interface still tells those who wait for it of the new values.
  if (profiles_handle) {
    return LibBootServices->ReinstallProtocolInterface(profiles_handle, &kFanProfileProtocolGuid,
                                                       FanCurrentProfiles, FanCurrentProfiles);
  }
  return InstallProtocol(profiles_handle, FanCurrentProfiles, kFanProfileProtocolGuid);
}

void FanCurveClamp(FanCurve& curve, uint32_t minimum_temperature) {
  auto& temperature = curve.temperature;
  temperature[0] = minimum_temperature;
  for (uint32_t point = 1; point < kFanCurvePoints; ++point) {
    temperature[point] =
        std::max(temperature[point], minimum_temperature + kLeastGap * (point - 1));
  }
  temperature[kLast] = std::min(temperature[kLast], kFanHighestTemperature);
  temperature[kUpper] = std::min(temperature[kUpper], temperature[kLast]);
  temperature[kMiddle] = std::min(temperature[kMiddle], temperature[kUpper] - kLeastGap);
  temperature[kLower] = std::min(temperature[kLower], temperature[kMiddle] - kLeastGap);
}

void FanProfileRestore(uint32_t fan_id, FanProfileSet set) {
  const std::optional<size_t> fan = FanIndex(fan_id);
  if (!fan) return;
  FanCurrentProfiles[*fan] = stored_profiles[*fan][set == FanProfileSet::kDc ? kDc : kPwm];
  SwitchHeader(*fan, set);
}

void FanApplyProfile(uint32_t fan_id, FanProfileKind kind, const FanCurve& points,
                     FanProfileSet set, bool fan_off) {
  const std::optional<size_t> fan = FanIndex(fan_id);
  auto* variable = GuiCachedVariable<XiFanVariable>();
  if (!fan || !variable) return;
  if (fan == kCpuFan && set == FanProfileSet::kFixed) {
    set = stored_profiles[kCpuFan][kPwm].set = FanProfileSet::kPwm;
  }
  const size_t mode = set == FanProfileSet::kPwm ? kPwm : kDc;
  XiFanSettings& settings = variable->fan[*fan];
  FanProfile& stored = stored_profiles[*fan][mode];
  FanProfile& current = FanCurrentProfiles[*fan];

  current.kind = kind;
  if (kind == FanProfileKind::kFullSpeed) {
    settings.control = XiFanControl::kOff;
  } else {
    settings.control = mode == kDc ? XiFanControl::kDc : XiFanControl::kPwm;
    if (kind <= FanProfileKind::kManual) settings.profile = static_cast<XiFanProfile>(kind);
  }
  if (kind == FanProfileKind::kManual) {
    if (stored.fan_off_offered) settings.allow_fan_off = current.fan_off = stored.fan_off = fan_off;
    stored.manual = current.manual = points;
    StoreManualCurve(settings, mode, points, current.minimum_duty);
  }
  FanProgramProfile(*fan + 1, stored, kind, stored.fan_off_offered && fan_off);
}
