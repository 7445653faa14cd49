// The variables of XiFan, the board's fan control. Temperatures are in degrees Celsius.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/uefi/types.h"
#include "platform/vendor/setup_variable.h"

// The CPU fan, then the two chassis fans.
constexpr size_t kXiFanCount = 3;
// Every fan has two stored profiles: the first for PWM mode, the second for DC mode.
constexpr size_t kXiFanProfileSets = 2;

enum class XiFanControl : uint8_t {
  kOff = 0,   // full speed
  kAuto = 1,  // `SetupHWMFeatures` tells which kind of fan was found
  kDc = 2,
  kPwm = 3,
};

enum class XiFanProfile : uint8_t { kStandard = 0, kSilent = 1, kTurbo = 2, kManual = 3 };

// One fan. The points are those of its manual curve, with duties in percent; the pairs are indexed
// by stored profile.
struct XiFanSettings {
  XiFanControl control;
  XiFanProfile profile;
  uint8_t step_up_time;
  uint8_t step_down_time;
  uint8_t low_speed_limit;    // warn at or below (limit + 1) x 100 RPM; 0: never
  uint8_t upper_temperature;  // point 3
  uint8_t upper_duty;
  uint8_t middle_temperature[kXiFanProfileSets];  // point 2
  uint8_t middle_duty[kXiFanProfileSets];
  uint8_t lower_temperature[kXiFanProfileSets];  // point 1
  uint8_t lower_duty[kXiFanProfileSets];
  uint8_t allow_fan_off;
  uint8_t reserved[2];
};

struct XiFanVariable {
  static constexpr char16_t kName[] = u"XiFan";
  static constexpr EFI_GUID kGuid = kSetupGuid;
  static constexpr uint32_t kAttributes = kNonVolatileRuntime;

  XiFanSettings fan[kXiFanCount];
};

static_assert(sizeof(XiFanVariable) == 54);
static_assert(offsetof(XiFanSettings, low_speed_limit) == 4);
static_assert(offsetof(XiFanSettings, allow_fan_off) == 15);

// A Standard curve. Duties are PWM values; that of the last point is always 255.
struct XiFanBaseCurve {
  uint8_t temperature[5];
  uint8_t duty[4];
};

// The board's preset curves.
struct XiFanConfigVariable {
  static constexpr char16_t kName[] = u"XiFanConfig";
  static constexpr EFI_GUID kGuid = kSetupGuid;
  static constexpr uint32_t kAttributes = kNonVolatileRuntime;

  XiFanBaseCurve base[kXiFanCount][kXiFanProfileSets];
  uint8_t turbo_decrement[kXiFanProfileSets][5];
  uint8_t silent_increment[kXiFanProfileSets][5];
};

static_assert(sizeof(XiFanConfigVariable) == 74);
static_assert(offsetof(XiFanConfigVariable, turbo_decrement) == 54);

// 1 where a DC fan was found on a header.
struct SetupHwmFeaturesVariable {
  static constexpr char16_t kName[] = u"SetupHWMFeatures";
  static constexpr EFI_GUID kGuid = kSetupGuid;
  static constexpr uint32_t kAttributes = kVolatileBoot;

  uint8_t cpu_fan_is_dc;
  uint8_t reserved_1;
  uint8_t chassis_fan_is_dc[2];
  uint8_t reserved_4[3];
};

static_assert(sizeof(SetupHwmFeaturesVariable) == 7);

struct FanCalibrateDataVariable {
  static constexpr char16_t kName[] = u"FanCalibrateData";
  static constexpr EFI_GUID kGuid = "948343AC-A700-4FAB-91C1-AC27C16A0CC3"_guid;
  static constexpr uint32_t kAttributes = kNonVolatileRuntime;

  uint8_t minimum_duty[kXiFanCount];  // percent
};

// The mode in which a fan's minimum duty was measured.
enum class FanCalibration : uint32_t { kNone = 0, kDc = 1, kPwm = 2 };

struct FanCalibrateFlagVariable {
  static constexpr char16_t kName[] = u"FanCalibrateFlag";
  static constexpr EFI_GUID kGuid = kSetupGuid;
  static constexpr uint32_t kAttributes = kNonVolatileRuntime;

  FanCalibration fan[kXiFanCount];
};

static_assert(sizeof(FanCalibrateFlagVariable) == 12);
