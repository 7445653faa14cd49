// The tabs of Advanced Mode and the engine's pages behind them, as the other screens reach them
// in the Advanced Mode that runs. `AdvancedModeBuildPages` and `AdvancedModeShowPage` are declared
// in engine/front_end.h, as the engine calls them too.
#pragma once

#include <cstdint>

#include "engine/forms/tables.h"
#include "engine/front_end.h"
#include "gui/setup/screens/advanced/advanced_mode.h"
#include "gui/setup/tree/item_tree.h"

void GuiPageItemTreeFree(GuiItemNode& page_node);

// Null for a page that has not been built.
GuiItemNode* AdvancedModeFindPageNode(PageId page_id);
GuiItemNode* AdvancedModeFindPageNodeById(uint16_t form_id);

// Switching.
void AdvancedModeSelectTab(uint16_t form_id);
// The tab page from which a page is reached.
PageRecord* AdvancedFindTabPage(PageId page_id);
// Opens the parent of the page on show, or offers to leave setup when there is none.
void AdvancedPageBack();
// Shows the page on show again, with its dynamic lists up to date and the focus where it was.
void GuiPageShow();
void AdvancedModeResetScroll();

// Hears the focus enter and leave every question row: shows its help, and remembers it as its
// page's focus.
void AdvancedPageShowHelp(GuiItem& row, bool focused);
// The row that had the focus when the page was left; null when there is none.
GuiItemNode* AdvancedPageFindFocusedItem(GuiItemNode& page_node);
