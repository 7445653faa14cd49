// XiFan's profiles. Every fan has two stored ones, for PWM mode and for DC mode, and a copy of the
// one that is in use. Changes go to the cached `XiFan` variable and to the fan controller.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/vendor/fan_profile.h"
#include "platform/vendor/fan_variables.h"
#include "strings/xifan.h"

inline constexpr uint32_t kCpuFanId = 14;
inline constexpr uint32_t kChassisFan1Id = 15;
inline constexpr uint32_t kChassisFan2Id = 16;

// The manual curve reaches full speed here at the latest.
inline constexpr uint32_t kFanHighestTemperature = 75;

struct FanTableEntry {
  uint32_t id;
  StringId name;
  bool fan_off_offered;
};

inline constexpr FanTableEntry FanTable[kXiFanCount] = {
    {kCpuFanId, Str::kXiFanCpuFan, false},
    {kChassisFan1Id, Str::kXiFanChassisFan1, true},
    {kChassisFan2Id, Str::kXiFanChassisFan2, true},
};

// 0 until `FanLoadSettings` has found its variables.
inline size_t FanCount = 0;

// In the order of `FanTable`. Other drivers read them too.
inline FanProfile FanCurrentProfiles[kXiFanCount] = {};

// A freshly loaded driver has read no profiles and published none.
void FanStartFresh();

// Builds all profiles anew from the variables, and publishes the current ones.
EFI_STATUS FanLoadSettings();

// Keeps the temperatures of a manual curve apart and within their limits.
void FanCurveClamp(FanCurve& curve, uint32_t minimum_temperature);

// Makes one of a fan's stored profiles the current one, and switches its header to that mode.
void FanProfileRestore(uint32_t fan_id, FanProfileSet set);

// Puts a kind into force. The points and `fan_off` count only for the manual kind.
void FanApplyProfile(uint32_t fan_id, FanProfileKind kind, const FanCurve& points,
                     FanProfileSet set, bool fan_off);
