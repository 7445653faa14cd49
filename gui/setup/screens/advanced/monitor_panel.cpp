// The hardware monitor at the right of Advanced Mode.

#include <span>

#include "engine/core/hii/hii_strings.h"
#include "gui/setup/board/system_info.h"
#include "gui/setup/pointer_device.h"
#include "gui/setup/screens/advanced/advanced_mode.h"
#include "gui/setup/theme.h"
#include "gui/setup/tree/item_controls.h"
#include "strings/advanced_mode.h"

namespace {

struct Reading {
  InfoId source;
  StringId label;
  StringId value;  // Rewritten with every new reading.
};

constexpr Reading kReadings[] = {
    {InfoId::kCpuFrequency, Str::kMonitorFrequency, Str::kCpuFrequencyReading},
    {InfoId::kCpuTemperature, Str::kMonitorTemperature, Str::kCpuTemperatureReading},
    {InfoId::kBusClock, Str::kMonitorApuFrequency, Str::kApuFrequencyReading},
    {InfoId::kCpuRatio, Str::kMonitorRatio, Str::kRatioReading},
    {InfoId::kCpuVoltage, Str::kMonitorCoreVoltage, Str::kCoreVoltageReading},
    {InfoId::kMemoryFrequency, Str::kMonitorFrequency, Str::kMemoryFrequencyReading},
    {InfoId::kMemoryVoltage, Str::kMonitorVoltage, Str::kMemoryVoltageReading},
    {InfoId::kMemorySize, Str::kMonitorCapacity, Str::kMemoryCapacityReading},
    {InfoId::kRail12V, Str::kMonitor12V, Str::kRail12VReading},
    {InfoId::kRail5V, Str::kMonitor5V, Str::kRail5VReading},
    {InfoId::kRail3V3, Str::kMonitor3V3, Str::kRail3V3Reading},
};

struct Group {
  StringId title;
  std::span<const Reading> readings;
};

constexpr Group kGroups[] = {
    {Str::kMonitorCpu, std::span(kReadings).subspan(0, 5)},
    {Str::kMonitorMemory, std::span(kReadings).subspan(5, 3)},
    {Str::kMonitorVoltage, std::span(kReadings).subspan(8, 3)},
};

constexpr int32_t kPanelWidth = 162;
constexpr int32_t kColumnWidth = 81;
constexpr int32_t kTitleHeight = 30;
constexpr int32_t kLabelHeight = 17;
constexpr int32_t kReadingHeight = 46;
constexpr int32_t kDividerGap = 14;

void AddText(GuiItemNode& body, Box box, StyleRef style, StringId text) {
  GuiItemAppendRow(body, {.type = Widget::kText, .box = box, .style = style, .text = text});
}

// Two readings to a line; an odd one at the end has its line to itself. Returns the y below them.
int32_t AddGroup(GuiItemNode& body, const Group& group, int32_t y) {
  AddText(body, {0, y, kPanelWidth}, theme::kHeading, group.title);
  y += kTitleHeight;
  for (size_t i = 0; i < group.readings.size(); ++i) {
    const bool right = i % 2 == 1;
    const bool last = i + 1 == group.readings.size();
    const int32_t x = right ? kColumnWidth : 0;
    const int32_t width = last && !right ? kPanelWidth : kColumnWidth;
    AddText(body, {x, y, width}, theme::kCaption, group.readings[i].label);
    AddText(body, {x, y + kLabelHeight, width}, theme::kSmall, group.readings[i].value);
    if (right || last) y += kReadingHeight;
  }
  return y;
}

void TakeReading(const Reading& reading) {
  const std::optional<std::u16string> text = InfoGetValue(reading.source);
  if (text && *text != EngineText(reading.value)) {
    HiiSetStringPrintf(EngineHii().EngineHiiHandle, reading.value, u"%s", *text);
  }
}

}  // namespace

void AdvancedMode::AdvancedModeBuildPanel() {
  GuiItemNode& body = *GuiItemFindById(AdvancedRoot, kAdvancedMonitorBody);
  int32_t y = 0;
  for (const Group& group : kGroups) {
    if (y != 0) {
      GuiItemAppendRow(
          body,
          {.type = Widget::kPicture, .box = {0, y, kPanelWidth, 1}, .picture = Pic::kPanelDivider});
      y += kDividerGap;
    }
    y = AddGroup(body, group, y);
  }
  for (const Reading& reading : kReadings) TakeReading(reading);
  AdvancedInfoTickPos = 0;
}

// A sensor may be slow, so each tick reads only one; the panel shows a whole round at a time.
void AdvancedMode::AdvancedModeInfoTick() {
  if (GuiPointerIsBusy()) return;
  if (AdvancedInfoTickPos == std::size(kReadings)) {
    GuiItemTreeRefresh(GuiItemFindById(AdvancedRoot, kAdvancedMonitorPanel));
    AdvancedInfoTickPos = 0;
  }
  TakeReading(kReadings[AdvancedInfoTickPos++]);
}
