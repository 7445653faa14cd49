// The nodes of the dashboard that its parts look up.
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
  kZoPresetPrevArrow,
  kZoPresetNextArrow,
  kZoSwitchAllButton,
  kZoBootMenuButton,
  kZoDefaultButton,
  kZoSaveExitButton,
  kZoAdvancedButton,
  kZoClock,
  kZoFanButton,
  kZoSearchButton,
  kZoXiFanButton,
  kZoFaqButton,
};

// The entries of the boot list are known by the class of their option: the list's ids run from
// 47228 and are counted by class.
enum ZoBootEntryNode : NodeId {
  kZoBootEntryFloppy = 47229,
  kZoBootEntryOther,
  kZoBootEntryOptical,
  kZoBootEntryUsb = 47233,
};
