// Live data of the board, as the screens show it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "gui/setup/board/tuning_preset.h"
#include "platform/vendor/system_information.h"

// The colours in which the board's texts are drawn.
inline constexpr char16_t kLabelColour[] = u"\x1B[;37;m";
inline constexpr char16_t kValueColour[] = u"\x1B[;45;m";
inline constexpr char16_t kWarningColour[] = u"\x1B[;42;m";

enum class InfoSensor : uint32_t {
  kCpuFrequency = 0,    // MHz
  kBusClock = 1,        // 0.1 MHz
  kCpuRatio = 2,        // x 1000
  kCpuVoltage = 3,      // mV, like all voltages
  kCpuTemperature = 4,  // Degrees
  kBoardTemperature = 5,
  kMemoryFrequency = 7,
  kMemoryVoltage = 8,
  kMemorySize = 10,  // MB
  kRail12V = 11,
  kRail5V = 12,
  kRail3V3 = 13,
  kCpuFan = 14,  // RPM
  kChassisFan1 = 15,
  kChassisFan2 = 16,
  kSpareFan1 = 17,
  kSpareFan2 = 18,
  kSpareFan3 = 19,
};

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

inline constexpr char kBoardModelName[] = "KAL Z990M-ACE SERIES";

// The four digits of the running firmware's version.
std::string BoardFirmwareVersion();

// 0 for a sensor whose driver is missing.
int64_t InfoReadSensor(InfoSensor sensor);
// In mV, from the `VoltageMeterProtocol` of this GUID; 0 without it.
uint64_t InfoReadVoltageMeter(const EFI_GUID& guid);

// The text of a value, with its colour escapes; for a fan, also its speed. Nothing for an unknown
// id, and while the cache lacks the board's variables.
std::optional<std::u16string> InfoGetValue(InfoId id, uint64_t* fan_speed = nullptr);

// The name of a slot below `kDimmSlotCount` and what it holds, with colour escapes.
std::u16string InfoGetDimmText(uint8_t slot);

// Prepares the board's extensions when setup starts.
void BoardSetupExtInit();

// Whether a page slides in when its tab is chosen.
bool SetupWantsScrollReset();
