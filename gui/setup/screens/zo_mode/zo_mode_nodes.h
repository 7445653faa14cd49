// The nodes of the dashboard that its parts look up, and what its panels share.
#pragma once

#include <cstdint>

#include "gui/setup/tree/item_tree.h"

enum ZoNode : NodeId {
  kZoLogo = 1,
  kZoTopBar,
  kZoTopButtons,
  kZoLanguageButton,
  kZoLightingButton,
  kZoInformationBand,
  kZoSystemColumn,
  kZoTemperatureColumn,
  kZoTemperatureChart,
  kZoTemperatureValue,
  kZoVoltageColumn,
  kZoMemoryColumn,
  kZoStorageColumn,
  kZoPortList,
  kZoProfileRow,
  kZoProfileSelector,
  kZoProfileName,
  kZoFanBand,
  kZoFanList,
  kZoFanRow,
  kZoFanIndicator,
  kZoFanSpeed,
  kZoFanGraph,
  kZoRightColumn,
  kZoTuningPanel,
  kZoPresetSmallPicture,
  kZoPresetPicture,
  kZoPresetButton,
  kZoBootPanel,
  kZoBootList,
  kZoBootMenuPanel,
  kZoBottomBar,
};

// The entries of the boot list are known by the class of their option: the list's ids run from
// 47228 and are counted by class.
enum ZoBootEntryNode : NodeId {
  kZoBootEntryFloppy = 47229,
  kZoBootEntryOther,
  kZoBootEntryOptical,
  kZoBootEntryUsb = 47233,
};

// The tuning panel, the memory profile and the boot list.
void ZoModeTuningPresetRead();
void ZoModeTuningPresetRefresh();
void ZoModeMemProfileRefresh(bool force);
void ZoModeBootListBuild();
void ZoModeBootListFree();
void ZoModeBootListNumber();

// Row handlers and bindings of those panels.
void ZoTuningPresetPrev(GuiItem& item);
void ZoTuningPresetNextArrow(GuiItem& item);
void ZoTuningPresetNext(GuiItem& item);
std::u16string ZoTuningPresetName(const GuiItem&);
ListRecord ZoModeMemProfileOptions();
void ZoModeMemProfileSelect(GuiItem& item, const ItemAction& action);
void ZoModeSwitchAll();
void ZoBootListSelect(GuiItem& item, const ItemAction& action);

// The numbers of the options that the boot list shows, in the order shown.
inline std::vector<uint16_t> ZoBootListNumbers;
inline bool ZoSwitchAllState = false;
