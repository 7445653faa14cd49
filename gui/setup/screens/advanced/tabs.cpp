// The tabs of Advanced Mode, and the switching between its pages.

#include <utility>

#include "gui/setup/board/system_info.h"
#include "gui/setup/pages/engine_pages.h"
#include "gui/setup/pages/page_refresh.h"
#include "gui/setup/pages/question_rows.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/screens/advanced/advanced_mode.h"
#include "gui/setup/screens/advanced/advanced_pages.h"
#include "gui/setup/screens/my_favorite.h"
#include "gui/setup/setup_session.h"
#include "gui/setup/theme.h"
#include "gui/setup/tree/item_controls.h"
#include "gui/toolkit/controls/button.h"
#include "gui/toolkit/input/input_manager.h"
#include "gui/toolkit/runtime/event_delegate.h"
#include "gui/toolkit/runtime/reaper.h"
#include "platform/base/scope_exit.h"

namespace {

// A tab opens its page as soon as the focus reaches it, and then passes the focus on to that page.
constexpr ItemStyle kTabStyle = {
    .font_size = theme::kTitleText,
    .horizontal_align = ViewAlign::kCentre,
    .vertical_align = ViewAlign::kCentre,
    .face_auto_size = true,
    .button_width = 180,
    .activate_on_focus = true,
    .text = theme::Lit(theme::kWhite, theme::kCyan),
    .active_mark_text = theme::kCyan,
    .picture = {.focus = Pic::kTabActive, .hover = Pic::kTabActive, .hover_focus = Pic::kTabActive},
};

CPageContainer* ContainerOf(const GuiItemNode* page) {
  return page ? page->GetControl<CPageContainer>() : nullptr;
}

// The page is seen once more while it fades out, and must not draw the focus then.
void PutToSleep(GuiItemNode& page) {
  if (std::exchange(page.dormant, true) || !page.View()) return;
  page.View()->SetVisible(false);
  GuiItemTreeWalk(page, [](GuiItemNode& node) {
    CView* view = node.View();
    if (!view || !view->GetFocusable()) return;
    view->SetEnabled(false);
    CInputManager::Instance().AddFocusable(view, false);
  });
}

}  // namespace

void AdvancedMode::ClearHelp() {
  GuiItemSetText(GuiItemFindById(AdvancedRoot, kAdvancedHelpLine), {});
}

// The page of the tab before goes away whatever the tab's own handler shows.
void AdvancedMode::ActivateFavoritesTab(GuiItem& tab) {
  AdvancedLastTabItem = &tab;
  AdvancedModeStopSlides();
  AdvancedModeHideAllPages();
  ClearHelp();
  MyFavTabActivate(tab);
}

GuiItemNode* AdvancedMode::FindOrBuildPage(PageId page_id) {
  AdvancedModeBuildPages(page_id, page_id + 1);
  return AdvancedModeFindPageNode(page_id);
}

// The row that had the focus last, else the first that can take it.
void AdvancedMode::FocusPage(GuiItemNode& page, bool controls_are_new) {
  const bool restore = std::exchange(AdvancedRestoreFocus, false) || controls_are_new;
  GuiItemNode* remembered = restore ? AdvancedPageFindFocusedItem(page) : nullptr;
  if (remembered && GuiFocusQuestionRow(*remembered)) return;

  CView* body = GuiPageFindBodyNode(&page)->View();
  if (CView* view = CView::FindNextFocusable(body)) CInputManager::Instance().SetFocus(view);
}

void AdvancedMode::SwitchToPage(GuiItemNode& page) {
  const Reaper::Hold hold;
  AdvancedModeStopSlides();
  if (page.dormant) {
    AdvancedModeHideAllPages();
    AdvancedPreviousPage = AdvancedCurrentPage;
    ClearHelp();
  }
  page.dormant = false;
  AdvancedCurrentPage = &page;
  AdvancedCurrentPageId = page.item.page->page_id;
  AdvancedCurrentFormId = page.item.page->form_id;

  const bool controls_are_new = !page.View();
  GuiPageRebuildDynamicItems(page);
  GuiItemTreeInvalidate(&page);
  GuiItemTreeRealize(&page, FocusRebuild::kYes);
  if (!page.View()) return;
  page.View()->SetVisible(true);
  page.View()->BringToFront();
  FocusPage(page, controls_are_new);
}

void AdvancedMode::TrackFavoritesDepth() {
  if (!AdvancedFavTabMode) return;
  const FavTabNav direction = std::exchange(AdvancedFavTabNav, FavTabNav::kForward);
  if (direction == FavTabNav::kForward) ++AdvancedFavTabDepth;
  if (direction == FavTabNav::kBack && AdvancedFavTabDepth > 0) --AdvancedFavTabDepth;
}

void AdvancedMode::AdvancedModeBuildTabs() {
  if (const PageRecord* menu = GuiFindEnginePage(kMenuFormId)) AdvancedMenuPageId = menu->page_id;
  GuiItemNode& strip = *GuiItemFindById(AdvancedRoot, kAdvancedTabStrip);
  for (PageRecord* page : GuiTabPages()) {
    const bool favorites = page == GuiFindEnginePage(kMyFavoritesFormId);
    GuiItemNode& tab = GuiItemAppendRow(strip, {.type = Widget::kButton,
                                                .box = {.width = 120, .height = 26},
                                                .style = kTabStyle,
                                                .kind = ItemKind::kTab});
    tab.item.page = page;
    tab.item.data.index = page->page_id;
    GuiItemConnect<CButton>(tab, [this, favorites](CButton& button, GuiItem& item) {
      button.on_activated = [this, favorites, &item] {
        if (favorites) {
          ActivateFavoritesTab(item);
        } else {
          AdvancedTabActivate(item);
        }
      };
    });
  }
}

GuiItemNode* AdvancedMode::AdvancedModeFindTab(uint16_t form_id) {
  const GuiItemNode* strip = GuiItemFindById(AdvancedRoot, kAdvancedTabStrip);
  if (!strip) return nullptr;
  for (const std::unique_ptr<GuiItemNode>& tab : strip->children) {
    if (tab->item.page->form_id == form_id) return tab.get();
  }
  return nullptr;
}

void AdvancedMode::AdvancedTabActivate(GuiItem& tab) {
  AdvancedFavTabMode = false;
  GuiItemNode* page = FindOrBuildPage(tab.data.index);
  if (!page) page = FindOrBuildPage(tab.page->page_id);
  if (!page) return;

  const bool changes_page = page != AdvancedCurrentPage;
  GuiScreens().GuiMainScreenItem = AdvancedLastTabItem = &tab;
  SwitchToPage(*page);
  if (changes_page && !AdvancedTabSelecting && SetupWantsScrollReset()) AdvancedModeResetScroll();
}

void AdvancedMode::AdvancedModeShowPage(PageId page_id) {
  GuiItemNode* page = FindOrBuildPage(page_id);
  if (!page) return;
  // A link may lead to its own page, and a driver may replace the page on show.
  if (page->dormant && AdvancedCurrentPage) {
    TrackFavoritesDepth();
  } else {
    AdvancedFavTabNav = FavTabNav::kForward;
  }
  AdvancedTabRememberPage(page_id);
  GuiScreens().GuiMainScreenItem = &page->item;
  SwitchToPage(*page);
}

void AdvancedMode::GuiPageShow() {
  if (AdvancedCurrentPage && AdvancedCurrentPage->item.kind == ItemKind::kPage) {
    SwitchToPage(*AdvancedCurrentPage);
  }
}

void AdvancedMode::AdvancedModeSelectTab(uint16_t form_id) {
  const GuiItemNode* tab = AdvancedModeFindTab(form_id);
  if (!tab || !tab->View()) return;
  const ScopedValue selecting(AdvancedTabSelecting, true);
  CInputManager::Instance().SetFocus(tab->View());
  CEventDelegateQueue::Instance().Run();
}

void AdvancedMode::AdvancedTabRememberPage(PageId page_id) {
  const PageRecord* top = AdvancedFindTabPage(page_id);
  if (!top) return;
  GuiItemNode* tab = AdvancedModeFindTab(AdvancedFavTabMode ? kMyFavoritesFormId : top->form_id);
  if (tab) tab->item.data.index = page_id;
}

void AdvancedMode::AdvancedPageBack() {
  const PageRecord* page = AdvancedCurrentPage ? AdvancedCurrentPage->item.page : nullptr;
  const PageRecord* parent = page ? GuiParentPage(*page) : nullptr;
  if (AdvancedFavTabMode && AdvancedFavTabDepth == 1) {
    parent = GuiFindEnginePage(kMyFavoritesFormId);
  }
  if (!parent) return MenuExitWithoutSaving();
  AdvancedFavTabNav = FavTabNav::kBack;
  AdvancedModeShowPage(parent->page_id);
}

void AdvancedMode::AdvancedModeHideAllPages() {
  const GuiItemNode* area = GuiItemFindById(AdvancedRoot, kAdvancedPageArea);
  if (!area) return;
  for (const std::unique_ptr<GuiItemNode>& page : area->children) PutToSleep(*page);
}

void AdvancedMode::AdvancedModeStopSlides() {
  for (const GuiItemNode* page : {AdvancedPreviousPage, AdvancedCurrentPage}) {
    if (CPageContainer* container = ContainerOf(page)) container->FinishSlide();
  }
}

// The page before fades out while the new one slides in over it.
void AdvancedMode::AdvancedModeResetScroll() {
  CPageContainer* previous = ContainerOf(AdvancedPreviousPage);
  if (previous && AdvancedPreviousPage != AdvancedCurrentPage) {
    previous->SetFadeOut(true);
    previous->StartSlide();
  }
  if (CPageContainer* current = ContainerOf(AdvancedCurrentPage)) current->StartSlide();
  CInputManager::Instance().FirePendingNotifiers(LoopNotifyKind::kAnimation);
}

// The engine and the other screens reach the Advanced Mode that runs.

void AdvancedModeShowPage(uint16_t page_id) {
  if (SetupSession* session = GuiRunningSession()) session->advanced.AdvancedModeShowPage(page_id);
}

void AdvancedModeSelectTab(uint16_t form_id) { GuiAdvanced().AdvancedModeSelectTab(form_id); }

void AdvancedPageBack() { GuiAdvanced().AdvancedPageBack(); }

void GuiPageShow() { GuiAdvanced().GuiPageShow(); }

void AdvancedModeResetScroll() { GuiAdvanced().AdvancedModeResetScroll(); }
