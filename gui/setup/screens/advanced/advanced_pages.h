// The tabs of Advanced Mode and the engine's pages behind them. `AdvancedModeBuildPages` and
// `AdvancedModeShowPage` are declared in engine/front_end.h, as the engine calls them too.
#pragma once

#include <cstdint>

#include "engine/forms/tables.h"
#include "engine/front_end.h"
#include "gui/setup/tree/item_tree.h"

// The page of the menu form, whose children are the tabs.
inline PageId AdvancedMenuPageId = kRootPageId;

// The pointers turn null when what they point to is freed.
inline GuiItemNode* AdvancedCurrentPage = nullptr;
inline GuiItemNode* AdvancedPreviousPage = nullptr;
inline uint16_t AdvancedCurrentFormId = 0;
inline PageId AdvancedCurrentPageId = kRootPageId;
// The tab that was activated last. A tab's `page` is its own, its `data.index` the id of the page
// that was shown under it last.
inline GuiItem* AdvancedLastTabItem = nullptr;

// Pages that are entered from the My Favorites tab lead back to it.
enum class FavTabNav : uint8_t { kForward, kBack, kFromTab };
inline bool AdvancedFavTabMode = false;
inline uint8_t AdvancedFavTabDepth = 0;
inline FavTabNav AdvancedFavTabNav = FavTabNav::kForward;

// Set while the program, rather than the user, chooses a tab: its page then does not slide in.
inline bool AdvancedTabSelecting = false;
// The next page that is shown gets the focus back on the row that had it.
inline bool AdvancedRestoreFocus = false;

// Building.
void AdvancedModeBuildTabs();
void AdvancedPageAddBackButton(GuiItemNode& body, PageRecord& page);
// Brings the rows of a page's dynamic lists up to date.
void GuiPageRebuildDynamicItems(GuiItemNode& page_node);
void GuiPageItemTreeFree(GuiItemNode& page_node);

// Null for a page that has not been built.
GuiItemNode* AdvancedModeFindPageNode(PageId page_id);
GuiItemNode* AdvancedModeFindPageNodeById(uint16_t form_id);

// The tab of a form, or null.
GuiItemNode* AdvancedModeFindTab(uint16_t form_id);

// Switching.
void AdvancedTabActivate(GuiItem& tab);
void AdvancedModeSelectTab(uint16_t form_id);
void AdvancedTabRememberPage(PageId page_id);
// The tab page from which a page is reached.
PageRecord* AdvancedFindTabPage(PageId page_id);
// Opens the parent of the page on show, or offers to leave setup when there is none.
void AdvancedPageBack();
// Shows the page on show again, with its dynamic lists up to date and the focus where it was.
void GuiPageShow();
void AdvancedModeHideAllPages();
void AdvancedModeStopSlides();
void AdvancedModeResetScroll();

// The handler of every question row: shows its help, and remembers it as its page's focus.
void AdvancedPageShowHelp(GuiItem& row, const ItemAction& action);
// The row that had the focus when the page was left; null when there is none.
GuiItemNode* AdvancedPageFindFocusedItem(GuiItemNode& page_node);
