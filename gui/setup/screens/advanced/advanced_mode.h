// Advanced Mode: the frame with its bars and hardware monitor, around the engine's pages.
#pragma once

#include <cstdint>

#include "engine/core/lib/print.h"
#include "gui/setup/tree/item_tree.h"
#include "platform/uefi/protocols/hii.h"

inline GuiItemNode* AdvancedRoot = nullptr;
inline GuiItemNode* AdvancedFaqRoot = nullptr;

// The item that had the focus when ZO Mode was entered; null once that item is freed.
inline GuiItem* ZoModeReturnItem = nullptr;

// The nodes that are looked up from outside the frame's table.
enum AdvancedNode : NodeId {
  kAdvancedLightingButton = 30742,
  kAdvancedTabStrip = 30744,
  kAdvancedPageArea = 30747,
  kAdvancedPage = 30748,
  kAdvancedPageBody = 30750,
  kAdvancedHelpLine = 30753,
  kAdvancedMonitorPanel = 30754,
  kAdvancedMonitorBody = 30755,
};

// Builds the frame, the tabs, the FAQ box, the hardware monitor and the tabs' pages.
void AdvancedModeBuild();
void AdvancedModeBuildFrame();
void AdvancedFaqBuild();
// The Main tab, or else the first that there is.
GuiItem* AdvancedModeFirstTab();
// Makes it the main screen at that tab, which builds the tab's page if it was not built yet.
void AdvancedModeOpen();

// The FAQ hint box, of which each mode has its own, and what its button does with it.
void GuiFaqBoxBuild(GuiItemNode*& root);
void GuiServeFaqBox(GuiItemNode* box, const ItemAction& action);

// The hardware monitor, which takes one reading on each tick.
void AdvancedModeBuildPanel();
void AdvancedModeInfoTick();
inline size_t AdvancedInfoTickPos = 0;

// The buttons of the two bars. ZO Mode shares those with a tool tip.
void AdvancedLanguageButton(GuiItem& button, const ItemAction& action);
void AdvancedSearchButton(GuiItem& button, const ItemAction& action);
void AdvancedLedButton(GuiItem& button, const ItemAction& action);
void AdvancedHotKeysButton(GuiItem& button, const ItemAction& action);
void AdvancedFaqButton(GuiItem& button, const ItemAction& action);
void AdvancedLastModifiedButton();
void AdvancedZoModeButton();

// Formats a text and makes it the string `id` in every language of the package.
EFI_STATUS HiiSetStringVPrintf(EFI_HII_HANDLE package, StringId id, std::u16string_view format,
                               PrintArguments args);
template <typename... Args>
EFI_STATUS HiiSetStringPrintf(EFI_HII_HANDLE package, StringId id, std::u16string_view format,
                              const Args&... args) {
  return HiiSetStringVPrintf(package, id, format, MakePrintArguments(args...));
}
