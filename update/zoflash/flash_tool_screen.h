// What the tool's screen and its routines need of the tool's life.
#pragma once

#include "gui/setup/tree/item_tree.h"

// The nodes of the tool's screen that the tool changes.
enum : NodeId {
  kZoFlashRoot = 1,
  kZoFlashBrandPicture,
  kZoFlashRunningModel,
  kZoFlashRunningVersion,
  kZoFlashRunningDate,
  kZoFlashFilePath,
  kZoFlashDriveHeading,
  kZoFlashFolderHeading,
  kZoFlashDriveList,
  kZoFlashFileList,
  kZoFlashNoVolume,
  kZoFlashImageModel,
  kZoFlashImageVersion,
  kZoFlashImageDate,
  kZoFlashHelpPanel,
  kZoFlashStatusLine,
  kZoFlashGauge,
  kZoFlashExitButton,
  kZoFlashInternetButton,
  kZoFlashInternetSeparator,
};

// Asks whether to leave the running tool, and ends it when the user agrees.
void ZoFlashLeave();
// The platform booted in the flash-update or the recovery mode, for the tool.
bool ZoFlashBootedForTheTool();
// The platform booted to finish a flash update that it began.
bool ZoFlashBootedForFlashUpdate();
