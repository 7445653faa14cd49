/*
 * Turns what the board reports into the strings that the dashboard shows. The description of the
 * board is gathered as a list of lines by ReadInformationLines and written by
 * FillInformationStrings, for the shown language or for every one. Sensors take another path: each
 * tick of ZoModeSensorTick reads one through TakeReading, and the tick that ends a round also
 * updates the fan pictures and the chart. ZoEveryLanguage decides whether WriteReading writes
 * through SetString or writes the shown language and remembers the text.
 */
#include "gui/setup/screens/zo_mode/zo_readings.h"

#include <algorithm>
#include <optional>

#include "engine/core/hii/hii_strings.h"
#include "engine/core/hii/language.h"
#include "gui/setup/board/storage_list.h"
#include "gui/setup/pointer_device.h"
#include "gui/setup/screens/advanced/advanced_mode.h"
#include "gui/setup/screens/zo_mode/zo_mode_nodes.h"
#include "gui/setup/screens/zo_mode/zo_mode_screen.h"
#include "gui/setup/tree/item_controls.h"
#include "gui/toolkit/displays/line_graph.h"

namespace zo {
namespace {

constexpr StringId kDimmStrings[] = {Str::kZoDimm1, Str::kZoDimm2, Str::kZoDimm3, Str::kZoDimm4};
constexpr StringId kPortStrings[] = {Str::kZoPort1, Str::kZoPort2, Str::kZoPort3, Str::kZoPort4,
                                     Str::kZoPort5, Str::kZoPort6, Str::kZoPort7, Str::kZoPort8};

void SetString(StringId id, std::u16string_view text) {
  if (text != EngineText(id)) HiiSetStringPrintf(EngineHii().EngineHiiHandle, id, u"%s", text);
}

// A line of a label and a value gets the label of each language, so that the line follows a
// change of language at run time.
void SetLine(const InformationLine& line, std::string_view language) {
  // Label and value are joined without a separator, so any space has to be part of the label. A
  // label missing in this language leaves the value alone on the line.
  const std::u16string label =
      line.label ? HiiGetStringById(kEnginePackage, *line.label, language).value_or(u"") : u"";
  HiiSetStringForLanguage(kEnginePackage, line.id, language, label + line.value);
}

}  // namespace

// A value without a text has no line, and leaves its string as it was.
std::vector<InformationLine> ReadInformationLines() {
  std::vector<InformationLine> lines;
  if (auto board = InfoGetValue(InfoId::kBoardName))
    lines.push_back({Str::kZoBoardName, {}, *board});
  if (auto cpu = InfoGetValue(InfoId::kCpuName)) lines.push_back({Str::kZoCpuName, {}, *cpu});
  if (auto speed = InfoGetValue(InfoId::kCpuFrequency)) {
    lines.push_back({Str::kZoSpeed, Str::kZoSpeedLabel, *speed});
  }
  if (auto memory = InfoGetValue(InfoId::kMemorySummary)) {
    lines.push_back({Str::kZoMemory, Str::kZoMemoryLabel, *memory});
  }
  // Slots and ports get a line even when their text is empty, so an old string is overwritten. The
  // result therefore has 12 to 16 lines, as the four values above may be missing.
  for (size_t slot = 0; slot < std::size(kDimmStrings); ++slot) {
    lines.push_back({kDimmStrings[slot], {}, InfoGetDimmText(static_cast<uint8_t>(slot))});
  }
  for (size_t port = 0; port < std::size(kPortStrings); ++port) {
    lines.push_back({kPortStrings[port], {}, InfoGetStorageText(static_cast<uint8_t>(port))});
  }
  return lines;
}

void FillInformationStrings(const std::vector<InformationLine>& lines, LineLanguages languages) {
  if (languages == LineLanguages::kShown) {
    for (const InformationLine& line : lines) {
      // A labelled line is written unconditionally: its string holds label and value together, so
      // comparing it with the value alone would tell nothing.
      if (line.label || line.value != EngineText(line.id)) SetLine(line, EnginePlatformLang());
    }
    return;
  }
  const std::optional<std::string> list = LibHiiGetLanguages(kEnginePackage);
  if (!list) return;
  for (const std::string_view language : SplitLanguageList(*list)) {
    for (const InformationLine& line : lines) SetLine(line, language);
  }
}

}  // namespace zo

using zo::kReadings;

// Reads one value into its string; a fan's speed is kept for its picture.
void ZoMode::TakeReading(size_t position) {
  const zo::Reading& reading = kReadings[position];
  uint64_t speed = 0;
  const std::optional<std::u16string> text = InfoGetValue(reading.source, &speed);
  // Without a text, both the string and the fan's speed keep their last reading.
  if (!text) return;
  WriteReading(reading.value, *text);
  // The fans lead kReadings, so positions 0 to 2 serve as indices of ZoFanSpeeds as well.
  if (position < zo::kFanReadings) ZoFanSpeeds[position] = speed;
}

// Reads the CPU's temperature into its string, and gives it for the chart.
uint16_t ZoMode::ReadChartSample() {
  const int64_t temperature = InfoReadSensor(InfoSensor::kCpuTemperature);
  if (auto text = InfoGetValue(InfoId::kCpuTemperature)) {
    WriteReading(Str::kZoCpuTemperatureReading, *text);
  }
  // Clamped before narrowing: -5 becomes 0 instead of wrapping to 65531, and 130 becomes 100, the
  // top of the chart.
  return static_cast<uint16_t>(std::clamp<int64_t>(temperature, 0, zo::kChartTopTemperature));
}

void ZoMode::AddChartSample(uint16_t sample) {
  if (auto* chart = Find(kZoTemperatureChart); chart && chart->GetControl<CLineGraph>()) {
    chart->GetControl<CLineGraph>()->AddSample(sample);
  }
}

// Adds the CPU's temperature to its chart, and shows it.
void ZoMode::TakeChartSample() {
  AddChartSample(ReadChartSample());
  GuiItemTreeRefresh(Find(kZoTemperatureValue));
}

void ZoMode::WriteReading(StringId id, const std::u16string& text) {
  if (ZoEveryLanguage) return zo::SetString(id, text);
  if (text != EngineText(id))
    HiiSetStringForLanguage(kEnginePackage, id, EnginePlatformLang(), text);
  // One entry is kept for each string, holding its newest text, so the list does not grow with the
  // ticks. The text is noted even when the string already had it.
  const auto kept = std::find_if(ZoReadingsShownOnly.begin(), ZoReadingsShownOnly.end(),
                                 [id](const auto& reading) { return reading.first == id; });
  if (kept == ZoReadingsShownOnly.end()) {
    ZoReadingsShownOnly.emplace_back(id, text);
  } else {
    kept->second = text;
  }
}

void ZoMode::ZoModeSensorTick() {
  // A tick skipped for the pointer does not advance the position, so no sensor loses its turn.
  if (GuiPointerIsBusy()) return;
  if (ZoSensorTickPos >= std::size(kReadings)) ZoSensorTickPos = 0;
  TakeReading(ZoSensorTickPos);
  for (NodeId panel : {kZoFanList, kZoVoltageColumn}) GuiItemTreeRefresh(Find(panel));
  // With five readings and a period of 5, position 4 takes the sample, moves on to 5, and the next
  // tick wraps to 0. By then the round has read all fans. If kReadings became shorter than the
  // period, this position would not be reached and the chart would stay empty.
  if (ZoSensorTickPos++ == zo::kChartSamplePeriod - 1) {
    ZoModeFanIconsUpdate(true);
    TakeChartSample();
  }
}
