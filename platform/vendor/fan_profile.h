// The curves of one fan, as setup keeps them and publishes them to other drivers.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/uefi/types.h"

// Its interface is the array of the fans' current profiles.
inline constexpr EFI_GUID kFanProfileProtocolGuid = "668A01C6-3A88-4C0A-9152-A1B83FB84196"_guid;

inline constexpr uint32_t kFullDuty = 255;

// Both round to the nearest whole number, and halves up, in integers.
constexpr uint32_t FanPercentToDuty(uint32_t percent) {
  constexpr uint32_t kHundred = 100;
  return (percent * kFullDuty + kHundred / 2) / kHundred;
}

constexpr uint32_t FanDutyToPercent(uint32_t duty) {
  constexpr uint32_t kHundred = 100;
  return (duty * kHundred + kFullDuty / 2) / kFullDuty;
}

inline constexpr size_t kFanCurvePoints = 5;

// Degrees Celsius, rising, and PWM values from 0 to 255. The charts use copies in which both are
// converted to pixels: x for the temperature and y for the duty.
struct FanCurve {
  uint32_t temperature[kFanCurvePoints];
  uint32_t duty[kFanCurvePoints];

  bool operator==(const FanCurve&) const = default;
};

enum class FanProfileKind : uint32_t {
  kStandard = 0,
  kSilent = 1,
  kTurbo = 2,
  kManual = 3,
  kFullSpeed = 4,
};

// Which of a fan's two stored profiles is in use.
enum class FanProfileSet : uint32_t { kPwm = 0, kDc = 1, kFixed = 2 };

struct FanProfile {
  // Null for a kind that is none of the five.
  const FanCurve* CurveOf(FanProfileKind wanted) const {
    switch (wanted) {
      case FanProfileKind::kStandard:
        return &standard;
      case FanProfileKind::kSilent:
        return &silent;
      case FanProfileKind::kTurbo:
        return &turbo;
      case FanProfileKind::kManual:
        return &manual;
      case FanProfileKind::kFullSpeed:
        return &full_speed;
    }
    return nullptr;
  }

  uint32_t fan_id;
  FanProfileKind kind;
  FanProfileSet set;
  uint8_t fan_off_offered;
  uint8_t fan_off;  // The fan stands still below the first editable point of the manual curve.
  uint8_t reserved[2];
  FanCurve standard;
  FanCurve turbo;
  FanCurve silent;
  FanCurve full_speed;
  FanCurve manual;
  uint32_t minimum_temperature;
  uint32_t minimum_duty;
};

static_assert(sizeof(FanProfile) == 224);
static_assert(offsetof(FanProfile, fan_off) == 13);
static_assert(offsetof(FanProfile, standard) == 16);
static_assert(offsetof(FanProfile, manual) == 176);
