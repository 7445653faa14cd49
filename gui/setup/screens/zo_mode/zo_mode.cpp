// ZO Mode: one screen with what the board is and does, its fans, the tuning preset and the boot
// order. Its values are read again one at a time on the ticks of its root.
// This file builds it, shows it and leaves it; its table, readings, fans and buttons have files of
// their own.

#include "gui/setup/screens/zo_mode.h"

#include "gui/setup/board/fan_profiles.h"
#include "gui/setup/board/tuning_preset.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/screens/advanced/advanced_mode.h"
#include "gui/setup/screens/advanced/advanced_pages.h"
#include "gui/setup/screens/zo_mode/zo_buttons.h"
#include "gui/setup/screens/zo_mode/zo_fans.h"
#include "gui/setup/screens/zo_mode/zo_mode_nodes.h"
#include "gui/setup/screens/zo_mode/zo_mode_table.h"
#include "gui/setup/screens/zo_mode/zo_readings.h"
#include "gui/setup/tree/item_controls.h"

namespace {

bool ZoModeShownBefore = false;

}  // namespace

void ZoModeBuild() {
  zo::FillInformationStrings();
  OcmrModeCheckCustom();
  ZoModeTuningPresetRead();
  zo::ZoModeBuildTable();
  zo::ZoFaqBuild();
  zo::ZoModeFanListBuild();
  zo::ZoSensorTickPos = 0;
  ZoModeShownBefore = false;
}

void ZoModeShow() {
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
    zo::TakeReading(position);
  }
  zo::TakeChartSample();
  for (NodeId panel : {kZoFanList, kZoVoltageColumn}) GuiItemTreeRefresh(zo::Find(panel));
  ZoModeFanIconsUpdate(true);
  ZoModeTuningPresetRefresh();

  GuiScreens().GuiMainScreen = ZoRoot;
  GuiScreens().GuiMainScreenItem = GuiScreens().GuiCurrentScreenItem;
  ZoModeShownBefore = true;
}

void ZoModeLeave() {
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
