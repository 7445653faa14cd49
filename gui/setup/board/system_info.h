// Live data of the board, as the screens show it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

enum class InfoId : uint32_t {
  kBoardName = 0,
  kCpuName = 1,
  kCpuFrequency = 2,
  kBusClock = 3,
  kCpuRatio = 4,
  kCpuVoltage = 5,
  kCpuTemperature = 6,
  kBoardTemperature = 7,
  kMemorySummary = 8,
  kMemoryFrequency = 9,
  kMemoryVoltage = 10,
  kSpareVoltage = 11,
  kMemorySize = 12,
  kRail3V3 = 13,
  kRail5V = 14,
  kRail12V = 15,
  kCpuFan = 16,
  kChassisFan1 = 17,
  kChassisFan2 = 18,
  kSpareFan = 21,
};

// The text of a value, with its colour escapes; for a fan, also its speed.
std::optional<std::u16string> InfoGetValue(InfoId id, uint64_t* fan_speed = nullptr);

// Prepares the board's extensions when setup starts.
void BoardSetupExtInit();

// Whether a page slides in when its tab is chosen.
bool SetupWantsScrollReset();

// The ZO System Tuning preset, and the two tuning switches that follow it.
void InfoSetTuningPreset(uint8_t index);
void OcmrModeRemember();
