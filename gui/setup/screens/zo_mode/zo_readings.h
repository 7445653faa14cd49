// What ZO Mode reads: what the board is, once a build, and its sensors, one at a time on the
// ticks of its root.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gui/setup/board/system_info.h"
#include "platform/uefi/types.h"
#include "strings/zo_mode.h"

namespace zo {

// The root ticks once a second; a sensor is read on each tick, the chart takes a sample on every
// fifth.
constexpr uint8_t kTickPeriod = 10;
constexpr size_t kChartSamplePeriod = 5;
constexpr uint16_t kChartTopTemperature = 100;

struct Reading {
  InfoId source;
  StringId value;  // Rewritten with every new reading.
};

// The fans first, in the order of `FanTable`.
inline constexpr Reading kReadings[] = {
    {InfoId::kCpuFan, Str::kZoCpuFanSpeed},
    {InfoId::kChassisFan1, Str::kZoChassisFan1Speed},
    {InfoId::kChassisFan2, Str::kZoChassisFan2Speed},
    {InfoId::kCpuVoltage, Str::kZoCpuVoltageReading},
    {InfoId::kBoardTemperature, Str::kZoBoardTemperatureReading},
};
constexpr size_t kFanReadings = 3;

// A line of what the board is, its memory and its drives: its string, and the label that it starts
// with in each language, if any.
struct InformationLine {
  StringId id;
  std::optional<StringId> label;
  std::u16string value;
};
std::vector<InformationLine> ReadInformationLines();

// Puts the lines into their strings: in the language shown, which is all that the first picture
// waits for, or in every language, so that they follow a change of language.
enum class LineLanguages { kShown, kEvery };
void FillInformationStrings(const std::vector<InformationLine>& lines, LineLanguages languages);

}  // namespace zo
