// The fan controller. Each fan follows a curve of its own: the start duty up to the start
// temperature, from there a slope, which changes at the break temperature, and full speed from the
// full-speed temperature on. Slopes are PWM steps per degree, with three fraction bits.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/uefi/types.h"

struct FanRegisterProtocol {
  static constexpr EFI_GUID kGuid = "6903637D-EDB3-4B98-A0C3-D4AC7E878BC3"_guid;

  void* reserved[4];
  EFI_STATUS (*Read)(uint8_t bank, uint8_t index, uint8_t* value);
  EFI_STATUS (*Write)(uint8_t bank, uint8_t index, uint8_t value);
};
static_assert(offsetof(FanRegisterProtocol, Write) == 5 * sizeof(void*));

struct FanRegister {
  uint8_t bank;
  uint8_t index;
};

// The registers of fan 1, 2 or 3.
struct FanRegisters {
  constexpr explicit FanRegisters(uint8_t fan)
      : stop_temperature(Basic(fan, 0)),
        start_temperature(Basic(fan, 1)),
        full_speed_temperature(Basic(fan, 2)),
        start_duty(Basic(fan, 3)),
        slope(Basic(fan, 4)),
        hysteresis(Basic(fan, 5)),
        break_temperature(Extended(fan, 0)),
        slope_change(Extended(fan, 1)),
        break_source(Extended(fan, 3)),
        further_slope_changes{Extended(fan, 5), Extended(fan, 9)},
        mode{0, static_cast<uint8_t>(0x14 + fan)} {}

  FanRegister stop_temperature;  // The fan stands still below it.
  FanRegister start_temperature;
  FanRegister full_speed_temperature;
  FanRegister start_duty;
  FanRegister slope;
  FanRegister hysteresis;
  FanRegister break_temperature;
  FanRegister slope_change;  // Added to the slope, within its seven bits.
  FanRegister break_source;
  FanRegister further_slope_changes[2];
  FanRegister mode;

 private:
  static constexpr FanRegister Basic(uint8_t fan, uint8_t offset) {
    return {0, static_cast<uint8_t>(0x60 + 8 * (fan - 1) + offset)};
  }
  static constexpr FanRegister Extended(uint8_t fan, uint8_t offset) {
    return {2, static_cast<uint8_t>(0x10 + 16 * (fan - 1) + offset)};
  }
};

inline constexpr uint8_t kFanNeverStops = 0x80;  // As a stop temperature: -128 degrees.
inline constexpr uint8_t kFanSlopeMask = 0x7F;
inline constexpr int32_t kFanSlopeScale = 8;
inline constexpr uint8_t kFanSlopeChangeEnabled = 0x80;
inline constexpr uint8_t kFanModeAutomatic = 0x80;

// A pulse of this bit ends the programming of a curve.
inline constexpr FanRegister kFanLatchRegister = {0, 0x0A};
inline constexpr uint8_t kFanLatchBit = 0x80;

// The lines that switch the chassis fans' headers to DC: a line is driven while its bit is set in
// the first register, to the level in the second.
inline constexpr uint64_t kFanModeLinesEnable = 0xFEC30000;
inline constexpr uint64_t kFanModeLinesLevel = 0xFEC30008;
// By fan; the CPU fan has none.
inline constexpr uint32_t kFanModeLines[] = {0, 1 << 3, 1 << 4};

// Installing it, without an interface, asks the board to measure the lowest duty of every fan.
struct FanCalibrationRequestProtocol {
  static constexpr EFI_GUID kGuid = "11E1E16E-6536-45B2-B4BD-1BD92C0516DC"_guid;
};
