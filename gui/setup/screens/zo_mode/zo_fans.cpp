#include "gui/setup/screens/zo_mode/zo_fans.h"

#include <algorithm>

#include "gui/setup/board/fan_chart.h"
#include "gui/setup/board/fan_profiles.h"
#include "gui/setup/screens/zo_mode/zo_mode_nodes.h"
#include "gui/setup/screens/zo_mode/zo_mode_screen.h"
#include "gui/setup/screens/zo_mode/zo_readings.h"
#include "gui/setup/theme.h"
#include "gui/setup/tree/item_table.h"
#include "gui/toolkit/controls/busy_indicator.h"
#include "gui/toolkit/displays/line_graph.h"

namespace zo {
namespace {

// Below this a fan turns with the slower set of pictures.
constexpr uint64_t kSlowFanSpeed = 1000;

}  // namespace
}  // namespace zo

// The curves of the fan graph are in its pixels.
FanProfile ZoMode::FanGraphProfile() const {
  FanProfile profile = FanCurrentProfiles[0];
  FanProfileToChart(profile, zo::kFanGraphWidth - 2 * zo::kFanGraphMarginX,
                    zo::kFanGraphHeight - 2 * zo::kFanGraphMarginY);
  return profile;
}

// Puts a row for each fan into the fan list.
void ZoMode::ZoModeFanListBuild() {
  GuiItemNode* list = Find(kZoFanList);
  if (!list) return;
  GuiItemRemoveChildren(*list);
  for (size_t fan = 0; fan < zo::kFanReadings; ++fan) {
    GuiItemNode& row =
        GuiItemAppendRow(*list, {.key = kZoFanRow, .type = Widget::kPage, .box = {0, 0, 330, 52}});
    GuiItemAppendRow(
        row, {.key = kZoFanIndicator, .type = Widget::kBusyIndicator, .box = {0, 10, 31, 31}});
    GuiItemAppendRow(row, {.type = Widget::kText,
                           .box = {44, 2, 140},
                           .style = theme::kNote,
                           .text = FanTable[fan].name});
    GuiItemAppendRow(row, {.key = kZoFanSpeed,
                           .type = Widget::kText,
                           .box = {44, 20, 280},
                           .style = theme::kReading,
                           .text = zo::kReadings[fan].value,
                           .live = true});
  }
}

// Gives the graph of the CPU fan its current curve: for when it gets its control, and at once.
void ZoMode::ZoModeFanGraphPrepare() {
  GuiItemNode* graph = Find(kZoFanGraph);
  if (!graph) return;
  ZoFanGraphProfile = FanGraphProfile();
  std::erase_if(graph->layout,
                [](const LayoutProperty& property) { return property.Id() == Prop::kFanProfile; });
  LayoutPropertyAppend(graph->layout, {Prop::kFanProfile, &ZoFanGraphProfile});
}

void ZoMode::ZoModeFanGraphUpdate() {
  GuiItemNode* graph = Find(kZoFanGraph);
  ZoFanGraphProfile = FanGraphProfile();
  if (auto* control = graph ? graph->GetControl<CLineGraph>() : nullptr) {
    control->SetProfile(ZoFanGraphProfile);
  }
}

// Turns the fans' pictures while they run, or stops them.
void ZoMode::ZoModeFanIconsUpdate(bool animate) {
  GuiItemNode* list = Find(kZoFanList);
  if (!list) return;
  for (size_t fan = 0; fan < list->children.size() && fan < FanCount; ++fan) {
    GuiItemNode* node = GuiItemFindById(list->children[fan].get(), kZoFanIndicator);
    auto* indicator = node ? node->GetControl<CBusyIndicator>() : nullptr;
    if (!indicator) continue;
    const uint64_t speed = ZoFanSpeeds[fan];
    if (speed != 0 && animate) {
      indicator->SetPictureOverride(0);
      indicator->SetStyle(speed < zo::kSlowFanSpeed ? BusyStyle::kTenFrames
                                                    : BusyStyle::kSixFrames);
      indicator->SetRunning(true);
    } else {
      indicator->SetPictureOverride(speed == 0 ? Pic::kFanStopped : 0);
      indicator->SetRunning(false);
    }
  }
}
