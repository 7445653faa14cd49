// The dashboard while setup runs: its screens and everything that it shows and keeps until it is
// left. Its files share this class by topic: zo_mode.cpp builds, shows and leaves it,
// zo_mode_table.cpp holds its table, zo_readings.cpp its sensors, zo_fans.cpp its fans,
// zo_panels.cpp the panels that the user changes and zo_buttons.cpp its buttons.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "gui/setup/board/fan_profiles.h"
#include "gui/setup/board/tuning_preset.h"
#include "gui/setup/screens/zo_mode/zo_readings.h"
#include "gui/setup/tree/item_tree.h"
#include "platform/base/bytes.h"
#include "platform/vendor/memory_profile.h"

class ZoMode {
 public:
  ZoMode() = default;
  ZoMode(const ZoMode&) = delete;
  ZoMode& operator=(const ZoMode&) = delete;

  // The one that setup runs, for the routines of its table and of the hot keys, which come without
  // it; null before it is built and after setup ended.
  static ZoMode* Running();

  GuiItemNode* Root() const { return ZoRoot; }
  // Takes its screens off the desktop and frees them; they name its members, so this comes before
  // it ends.
  void FreeScreens();
  GuiItemNode* Find(NodeId id) const;

  void ZoModeBuild();
  void ZoModeTranslate();
  void ZoModeShow();
  void ZoModeCacheReloaded();
  void ZoModeLeave();
  // The preset and the boot order that were chosen here go to the board and the variable cache.
  void ApplyChoices();
  void ZoModeDefaultsLoaded();

  // Readings, one on each tick of the root.
  void ZoModeSensorTick();

  // The fans.
  void ZoModeFanGraphPrepare();
  void ZoModeFanGraphUpdate();
  void ZoModeFanIconsUpdate(bool animate);

  // The tuning preset, the memory profile and the boot list.
  void ZoTuningPresetPrev(GuiItem& item);
  void ZoTuningPresetNext(GuiItem& item);
  void ZoTuningPresetNextArrow(GuiItem& item) { ZoTuningPresetNext(item); }
  std::u16string ZoTuningPresetName() const;
  ListRecord ZoModeMemProfileOptions() const;

 private:
  // zo_mode_table.cpp
  void ZoModeBuildTable();
  void BindButton(NodeId id, std::function<void()> pressed);
  void BindItemButton(NodeId id, void (ZoMode::*pressed)(GuiItem&));
  void BindSharedButton(NodeId id, void (*pressed)(GuiItem&), ItemStateHandler hovered);
  void BindRoot();
  void BindControls();

  // zo_readings.cpp
  void TakeReading(size_t position);
  void TakeChartSample();
  uint16_t ReadChartSample();
  void AddChartSample(uint16_t sample);
  // Puts a reading into its string: until ZoModeTranslate, in the language shown only.
  void WriteReading(StringId id, const std::u16string& text);

  // zo_fans.cpp
  void ZoModeFanListBuild();
  FanProfile FanGraphProfile() const;

  // zo_panels.cpp
  void ZoModeTuningPresetRead();
  void ZoModeTuningPresetRefresh();
  void ShowPreset(uint8_t index, bool animate);
  void ChoosePreset(GuiItem& item, uint8_t index);
  void ZoModeMemProfileRefresh(bool force);
  void ShowNoProfileName();
  void ShowActiveProfileName();
  void ZoModeMemProfileSelect(size_t row);
  void ZoModeBootListBuild();
  void ZoModeBootListFree();
  void ZoModeBootListNumber();
  void ZoModeSwitchAll();
  void ZoBootListSelect(GuiItem& item, std::span<const uint16_t> order);

  // zo_buttons.cpp
  void ZoFaqBuild();
  void ZoDefaultButton();
  void ZoSaveExitButton();
  // Shows the box while the pointer is over the button, and when it is pressed.
  void ZoFaqButton(bool shown);

  static constexpr uint8_t kNotYet = 0xFF;

  GuiItemNode* ZoRoot = nullptr;
  GuiItemNode* ZoFaqRoot = nullptr;
  bool ZoModeShownBefore = false;
  // What the board is, read once a build.
  std::vector<zo::InformationLine> ZoInformationLines;
  // The strings are written in every language once ZoModeTranslate has run; before, the readings
  // written in the language shown alone wait here for the others.
  bool ZoEveryLanguage = false;
  std::vector<std::pair<StringId, std::u16string>> ZoReadingsShownOnly;
  // The memory profile's name says "no profile" in the language shown, and the others wait for it.
  bool ZoNoProfileNameShownOnly = false;
  // What the cache held of the variables that it shows when it was last shown.
  std::vector<Bytes> ZoShownValues;

  // The position of the reading that the next tick takes, and the speed of each fan as last read,
  // for its picture.
  size_t ZoSensorTickPos = 0;
  uint64_t ZoFanSpeeds[zo::kFanReadings] = {};
  // The curves of the CPU fan in the pixels of the fan graph, which points at them.
  FanProfile ZoFanGraphProfile = {};

  // The preset that the dashboard shows, and the one whose pictures are up.
  uint8_t ZoTuningPresetIndex = 0;
  uint8_t ZoTuningPresetCount = kTuningPresetCount;
  uint8_t ZoTuningPresetPending = kNotYet;
  uint8_t ZoTuningPresetShown = kNotYet;

  MemoryProfileMode ProfileMode = MemoryProfileMode::kNone;
  uint16_t ProfileIndex = 0;

  // The numbers of the options that the boot list shows, in the order shown; the list is bound to
  // them.
  std::vector<uint16_t> ZoBootListNumbers;
  bool ZoSwitchAllState = false;
};
