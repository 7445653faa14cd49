// Programs the fan controller. Fan 1 is the CPU fan, 2 and 3 are the chassis fans. Without
// `FanRegisterProtocol` nothing is written.
#pragma once

#include <cstdint>

#include "platform/vendor/fan_profile.h"

// `fan_off` counts only for the manual curve of a chassis fan.
void FanProgramProfile(uint8_t fan, const FanProfile& profile, FanProfileKind kind, bool fan_off);

void FanRegSetFullSpeed(uint8_t fan);

// Temperatures t and duties d of the curve's points. The first two end at full speed.
void FanRegSetCurveOneSlope(uint8_t fan, uint8_t t0, uint8_t t1, uint8_t d0);
void FanRegSetCurveTwoSlopes(uint8_t fan, uint8_t t0, uint8_t t1, uint8_t t2, uint8_t d0,
                             uint8_t d1);
void FanRegSetCurveThreePoints(uint8_t fan, uint8_t t1, uint8_t d1, uint8_t t2, uint8_t d2,
                               uint8_t t3, uint8_t d3);
