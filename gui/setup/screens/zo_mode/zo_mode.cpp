// ZO Mode: one screen with what the board is and does, its fans, the tuning preset and the boot
// order. Its values are read again one at a time on the ticks of its root.
// This file makes it, builds it, shows it and leaves it; its table, readings, fans, panels and
// buttons have files of their own.

#include "gui/setup/screens/zo_mode.h"

#include <optional>

#include "gui/setup/board/fan_profiles.h"
#include "gui/setup/board/tuning_preset.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/screens/advanced/advanced_mode.h"
#include "gui/setup/screens/advanced/advanced_pages.h"
#include "gui/setup/screens/zo_mode/zo_mode_nodes.h"
#include "gui/setup/screens/zo_mode/zo_mode_screen.h"
#include "gui/setup/screens/zo_mode/zo_readings.h"
#include "gui/setup/tree/item_controls.h"

namespace {

// From `ZoModeBuild` until setup ends.
std::optional<ZoMode> running_zo_mode;

}  // namespace

ZoMode* ZoMode::Running() { return running_zo_mode ? &*running_zo_mode : nullptr; }

void ZoMode::FreeScreens() {
  GuiItemTreeFree(ZoFaqRoot);
  GuiItemTreeFree(ZoRoot);
}

void ZoMode::ZoModeBuild() {
  zo::FillInformationStrings();
  OcmrModeCheckCustom();
  ZoModeTuningPresetRead();
  ZoModeBuildTable();
  ZoFaqBuild();
  ZoModeFanListBuild();
}

void ZoMode::ZoModeShow() {
  if (!ZoRoot) return;
  if (ZoModeShownBefore) ZoModeBootListFree();
  ZoModeBootListBuild();
  ZoModeMemProfileRefresh(false);
  OcmrModeCheckCustom();
  ZoModeTuningPresetRead();

  GuiItemTreeInvalidate(ZoRoot);
  ZoRoot->Request(Pending::kContents);
  GuiItemTreeShow(ZoRoot);
  ZoModeBootListNumber();

  FanLoadSettings();
  ZoModeFanGraphUpdate();
  for (size_t position = 0; position < std::size(zo::kReadings); ++position) {
    TakeReading(position);
  }
  TakeChartSample();
  for (NodeId panel : {kZoFanList, kZoVoltageColumn}) GuiItemTreeRefresh(Find(panel));
  ZoModeFanIconsUpdate(true);
  ZoModeTuningPresetRefresh();

  GuiScreens().GuiMainScreen = ZoRoot;
  GuiScreens().GuiMainScreenItem = GuiScreens().GuiCurrentScreenItem;
  ZoModeShownBefore = true;
}

void ZoMode::ApplyChoices() {
  InfoSetTuningPreset(ZoTuningPresetIndex);
  ZoModeBootOrderCommit();
}

void ZoMode::ZoModeLeave() {
  ZoModeFanIconsUpdate(false);
  ZoModeBootOrderCommit();
  InfoSetTuningPreset(ZoTuningPresetIndex);
  GuiItem* focus = GuiAdvanced().AdvancedLastTabItem ? GuiAdvanced().AdvancedLastTabItem
                                                     : GuiAdvanced().ZoModeReturnItem;
  if (!focus && GuiAdvanced().AdvancedRoot) focus = &GuiAdvanced().AdvancedRoot->item;
  GuiItemTreeRefresh(GuiAdvanced().AdvancedCurrentPage);
  if (GuiAdvanced().AdvancedRoot) GuiAdvanced().AdvancedRoot->Request(Pending::kContents);
  GuiShowAsMainScreen(GuiAdvanced().AdvancedRoot, focus);
}

// The calls from outside, which find the dashboard that runs; without one they do nothing.

void ZoModeBuild() {
  ZoModeEnd();
  running_zo_mode.emplace().ZoModeBuild();
}

void ZoModeEnd() {
  if (!running_zo_mode) return;
  running_zo_mode->FreeScreens();
  running_zo_mode.reset();
}

GuiItemNode* ZoModeRoot() { return running_zo_mode ? running_zo_mode->Root() : nullptr; }

void ZoModeShow() {
  if (running_zo_mode) running_zo_mode->ZoModeShow();
}

void ZoModeLeave() {
  if (running_zo_mode) running_zo_mode->ZoModeLeave();
}

void ZoModeFanGraphPrepare() {
  if (running_zo_mode) running_zo_mode->ZoModeFanGraphPrepare();
}

void ZoModeFanGraphUpdate() {
  if (running_zo_mode) running_zo_mode->ZoModeFanGraphUpdate();
}

void ZoModeApplyChoices() {
  if (running_zo_mode) running_zo_mode->ApplyChoices();
}

void ZoModeDefaultsLoaded() {
  if (running_zo_mode) running_zo_mode->ZoModeDefaultsLoaded();
}
