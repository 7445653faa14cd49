// ZO Mode: one screen with what the board is and does, its fans, the tuning preset and the boot
// order. Its values are read again one at a time on the ticks of its root.
// This file makes it, builds it, shows it and leaves it; its table, readings, fans, panels and
// buttons have files of their own.

#include "gui/setup/screens/zo_mode.h"

#include <utility>

#include "engine/core/hii/hii_strings.h"
#include "engine/core/variables/var_cache.h"
#include "gui/setup/board/fan_profiles.h"
#include "gui/setup/board/tuning_preset.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/screens/advanced/advanced_mode.h"
#include "gui/setup/screens/advanced/advanced_pages.h"
#include "gui/setup/screens/zo_mode/zo_mode_nodes.h"
#include "gui/setup/screens/zo_mode/zo_mode_screen.h"
#include "gui/setup/screens/zo_mode/zo_readings.h"
#include "gui/setup/setup_service.h"
#include "gui/setup/setup_session.h"
#include "gui/setup/tree/item_controls.h"
#include "platform/vendor/board_variables.h"
#include "platform/vendor/fan_variables.h"
#include "platform/vendor/setup_variable.h"

namespace {

// The cached values that the dashboard shows: the boot order, and the board's variables that its
// panels, readings and fans read.
std::vector<Bytes> CachedValuesShown() {
  const auto cached = [](const char16_t* name, const EFI_GUID& guid) {
    void* buffer = nullptr;
    size_t size = 0;
    if (EFI_ERROR(SvcGetCachedVariable(name, &guid, &buffer, &size))) return Bytes();
    return ToBytes({static_cast<const uint8_t*>(buffer), size});
  };
  return {VarCacheGetCopy(EngineVarBootOrder), cached(SetupVariable::kName, SetupVariable::kGuid),
          cached(XiFanVariable::kName, XiFanVariable::kGuid),
          cached(XiFanConfigVariable::kName, XiFanConfigVariable::kGuid),
          cached(OcmrSettingsVariable::kName, OcmrSettingsVariable::kGuid)};
}

}  // namespace

ZoMode* ZoMode::Running() {
  SetupSession* session = GuiRunningSession();
  return session ? session->zo_mode.get() : nullptr;
}

void ZoMode::FreeScreens() {
  GuiItemTreeFree(ZoFaqRoot);
  GuiItemTreeFree(ZoRoot);
}

void ZoMode::ZoModeBuild() {
  ZoInformationLines = zo::ReadInformationLines();
  zo::FillInformationStrings(ZoInformationLines, zo::LineLanguages::kShown);
  OcmrModeCheckCustom();
  ZoModeTuningPresetRead();
  ZoModeBuildTable();
  ZoFaqBuild();
  ZoModeFanListBuild();
}

void ZoMode::ZoModeTranslate() {
  zo::FillInformationStrings(ZoInformationLines, zo::LineLanguages::kEvery);
  // The shown language already holds these, so they are written whatever it says.
  for (const auto& [id, text] : ZoReadingsShownOnly) {
    HiiSetStringPrintf(EngineHii().EngineHiiHandle, id, u"%s", text);
  }
  ZoReadingsShownOnly.clear();
  ZoEveryLanguage = true;
  if (std::exchange(ZoNoProfileNameShownOnly, false)) ShowNoProfileName();
}

void ZoMode::ZoModeShow() {
  if (!ZoRoot) return;
  if (ZoModeShownBefore) ZoModeBootListFree();
  ZoModeBootListBuild();
  ZoModeMemProfileRefresh(false);
  OcmrModeCheckCustom();
  ZoModeTuningPresetRead();

  // The readings are in their strings before the tree is made, which shows them at once.
  for (size_t position = 0; position < std::size(zo::kReadings); ++position) {
    TakeReading(position);
  }
  const uint16_t sample = ReadChartSample();

  GuiItemTreeInvalidate(ZoRoot);
  ZoRoot->Request(Pending::kContents);
  GuiItemTreeShow(ZoRoot);
  ZoModeBootListNumber();

  FanLoadSettings();
  ZoModeFanGraphUpdate();
  AddChartSample(sample);
  ZoModeFanIconsUpdate(true);
  ZoModeTuningPresetRefresh();

  GuiScreens().GuiMainScreen = ZoRoot;
  GuiScreens().GuiMainScreenItem = GuiScreens().GuiCurrentScreenItem;
  ZoModeShownBefore = true;
  ZoShownValues = CachedValuesShown();
}

void ZoMode::ZoModeCacheReloaded() {
  if (!GuiIsCurrentScreen(ZoRoot) || CachedValuesShown() == ZoShownValues) return;
  ZoModeShow();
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
  GuiSession().zo_mode.emplace().ZoModeBuild();
}

void ZoModeTranslate() {
  if (ZoMode* zo = ZoMode::Running()) zo->ZoModeTranslate();
}

void ZoModeEnd() {
  ZoMode* zo = ZoMode::Running();
  if (!zo) return;
  zo->FreeScreens();
  GuiSession().zo_mode.reset();
}

GuiItemNode* ZoModeRoot() {
  const ZoMode* zo = ZoMode::Running();
  return zo ? zo->Root() : nullptr;
}

void ZoModeShow() {
  if (ZoMode* zo = ZoMode::Running()) zo->ZoModeShow();
}

void ZoModeLeave() {
  if (ZoMode* zo = ZoMode::Running()) zo->ZoModeLeave();
}

void ZoModeCacheReloaded() {
  if (ZoMode* zo = ZoMode::Running()) zo->ZoModeCacheReloaded();
}

void ZoModeFanGraphPrepare() {
  if (ZoMode* zo = ZoMode::Running()) zo->ZoModeFanGraphPrepare();
}

void ZoModeFanGraphUpdate() {
  if (ZoMode* zo = ZoMode::Running()) zo->ZoModeFanGraphUpdate();
}

void ZoModeApplyChoices() {
  if (ZoMode* zo = ZoMode::Running()) zo->ApplyChoices();
}

void ZoModeDefaultsLoaded() {
  if (ZoMode* zo = ZoMode::Running()) zo->ZoModeDefaultsLoaded();
}
