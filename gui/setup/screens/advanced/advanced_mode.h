// Advanced Mode: the frame with its bars and hardware monitor, around the engine's pages.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/lib/print.h"
#include "engine/forms/tables.h"
#include "gui/setup/tree/item_tree.h"
#include "platform/uefi/protocols/hii.h"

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

// Pages that are entered from the My Favorites tab lead back to it.
enum class FavTabNav : uint8_t { kForward, kBack, kFromTab };

// Advanced Mode while setup runs: its frame, the tabs and the engine's pages behind them, and
// which of those is on show. Its pointers turn null when what they point to is freed.
class AdvancedMode {
 public:
  AdvancedMode() = default;
  AdvancedMode(const AdvancedMode&) = delete;
  AdvancedMode& operator=(const AdvancedMode&) = delete;

  // Builds the frame, the tabs, the FAQ box, the hardware monitor and the tabs' pages.
  void AdvancedModeBuild();
  // The Main tab, or else the first that there is.
  GuiItem* AdvancedModeFirstTab();
  // Makes it the main screen at that tab, which builds the tab's page if it was not built yet.
  void AdvancedModeOpen();

  // Builds the pages in [first_page, end_page) that are not built yet.
  void AdvancedModeBuildPages(PageId first_page, PageId end_page);
  // Null for a page that has not been built.
  GuiItemNode* AdvancedModeFindPageNode(PageId page_id);
  GuiItemNode* AdvancedModeFindPageNodeById(uint16_t form_id);
  // The tab of a form, or null.
  GuiItemNode* AdvancedModeFindTab(uint16_t form_id);
  // Frees the page's node at once; true when it was on show.
  bool AdvancedModeWithdrawPage(PageId page_id);
  // Lets the pages and tabs of formsets that were replaced go to their successors.
  void GuiPagesRebindFormSet();

  // Switching.
  void AdvancedTabActivate(GuiItem& tab);
  void ActivateFavoritesTab(GuiItem& tab);
  void AdvancedModeShowPage(PageId page_id);
  void AdvancedModeSelectTab(uint16_t form_id);
  void AdvancedTabRememberPage(PageId page_id);
  // Opens the parent of the page on show, or offers to leave setup when there is none.
  void AdvancedPageBack();
  // Shows the page on show again, with its dynamic lists up to date and the focus where it was.
  void GuiPageShow();
  void AdvancedModeResetScroll();

  // Shows a question row's help, and remembers it as its page's focus; `leaving` clears the help.
  void AdvancedPageShowHelp(GuiItem& row, bool leaving);

  // The hardware monitor, which takes one reading on each tick.
  void AdvancedModeInfoTick();

  // Shows ZO Mode, which returns to the item that has the focus now.
  void AdvancedZoModeButton();
  // Shows the FAQ box while the pointer or the focus is on its button, and puts it away after.
  void AdvancedFaqButton(bool shown);

  GuiItemNode* AdvancedRoot = nullptr;
  GuiItemNode* AdvancedFaqRoot = nullptr;
  // The item that had the focus when ZO Mode was entered.
  GuiItem* ZoModeReturnItem = nullptr;

  // The page of the menu form, whose children are the tabs.
  PageId AdvancedMenuPageId = kRootPageId;
  GuiItemNode* AdvancedCurrentPage = nullptr;
  GuiItemNode* AdvancedPreviousPage = nullptr;
  uint16_t AdvancedCurrentFormId = 0;
  PageId AdvancedCurrentPageId = kRootPageId;
  // The tab that was activated last. A tab's `page` is its own, its `data.index` the id of the
  // page that was shown under it last.
  GuiItem* AdvancedLastTabItem = nullptr;

  bool AdvancedFavTabMode = false;
  uint8_t AdvancedFavTabDepth = 0;
  FavTabNav AdvancedFavTabNav = FavTabNav::kForward;

  // Set while the program, rather than the user, chooses a tab: its page then does not slide in.
  bool AdvancedTabSelecting = false;
  // The next page that is shown gets the focus back on the row that had it.
  bool AdvancedRestoreFocus = false;

 public:
  // What one row of a page is made from: a control of the page, or an entry of one of its lists.
  struct Statement {
    ControlRecord* control;
    std::shared_ptr<ListEntry> entry;
  };

 private:
  // Where the user was on the page that a driver took away, in case it comes back changed.
  struct WithdrawnFocus {
    uint16_t form_id;
    ControlAddress row;
  };

  void AdvancedModeBuildFrame();
  void ConnectFrame();
  void ConnectButton(NodeId id, std::function<void(GuiItem&)> pressed,
                     std::function<void(GuiItem&, bool)> hovered = nullptr);
  GuiItemNode* Find(NodeId id);
  void OnTick();
  void AdvancedModeBuildTabs();
  void AdvancedFaqBuild();
  void AdvancedModeBuildPanel();
  void BuildPage(GuiItemNode& area, PageRecord& page);
  void FillBody(GuiItemNode& body, const std::vector<Statement>& statements);
  void AdvancedPageAddBackButton(GuiItemNode& body, PageRecord& page);
  template <typename Match>
  GuiItemNode* FindPageNode(const Match& matches);
  // Brings the rows of a page's dynamic lists up to date.
  void GuiPageRebuildDynamicItems(GuiItemNode& page_node);
  GuiItemNode* FindOrBuildPage(PageId page_id);
  void SwitchToPage(GuiItemNode& page);
  void FocusPage(GuiItemNode& page, bool controls_are_new);
  void TrackFavoritesDepth();
  void AdvancedModeHideAllPages();
  void AdvancedModeStopSlides();
  void ClearHelp();

  std::optional<WithdrawnFocus> withdrawn_focus;
  size_t AdvancedInfoTickPos = 0;
};

// The Advanced Mode of the setup that runs; only while it runs.
AdvancedMode& GuiAdvanced();

// The FAQ hint box, of which each mode has its own, and what its button does with it.
void GuiFaqBoxBuild(GuiItemNode*& root);
void GuiServeFaqBox(GuiItemNode* box, bool shown);

// The buttons of the two bars, and the tool tips that the pointer over them shows. ZO Mode shares
// those with a tool tip.
void AdvancedLanguageButton(GuiItem& button);
void AdvancedLanguageHover(GuiItem& button, bool entered);
void AdvancedSearchButton(GuiItem& button);
void AdvancedSearchHover(GuiItem& button, bool entered);
void AdvancedLedButton(GuiItem& button);
void AdvancedLedHover(GuiItem& button, bool entered);
void AdvancedHotKeysButton(GuiItem& button);
void AdvancedHotKeysHover(GuiItem& button, bool entered);
void AdvancedLastModifiedButton();
// What a press of the language or the lighting button does: the popup opens below the button.
void AdvancedOpenLanguagePopup(GuiItem& button);
void AdvancedOpenLedPopup(GuiItem& button);

// Formats a text and makes it the string `id` in every language of the package.
EFI_STATUS HiiSetStringVPrintf(EFI_HII_HANDLE package, StringId id, std::u16string_view format,
                               PrintArguments args);
template <typename... Args>
EFI_STATUS HiiSetStringPrintf(EFI_HII_HANDLE package, StringId id, std::u16string_view format,
                              const Args&... args) {
  return HiiSetStringVPrintf(package, id, format, MakePrintArguments(args...));
}
