// The My Favorites tab of Advanced Mode: the favourites as live rows, built like any page's.

#include "gui/setup/board/system_info.h"
#include "gui/setup/pages/engine_pages.h"
#include "gui/setup/pages/question_rows.h"
#include "gui/setup/pages/question_values.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/screens/advanced/advanced_mode.h"
#include "gui/setup/screens/advanced/advanced_pages.h"
#include "gui/setup/screens/favorites/favorite_list.h"
#include "gui/setup/screens/my_favorite.h"
#include "gui/setup/tree/item_controls.h"

namespace {

// One live row for each favourite whose question is still there, in the order of the list.
void MyFavTabBuildRows(GuiItemNode& body) {
  for (const MyFavEntry& entry : MyFavorites().MyFavList) {
    if (ControlRecord* control = MyFavFindControl(entry)) GuiItemAddQuestionRow(body, *control);
  }
}

}  // namespace

void MyFavTabActivate(GuiItem& tab) {
  GuiItemNode* page = AdvancedModeFindPageNodeById(kMyFavoritesFormId);
  GuiAdvanced().AdvancedFavTabMode = true;
  GuiAdvanced().AdvancedFavTabNav = FavTabNav::kFromTab;
  if (!page || !tab.page) return;
  const bool changes_form = GuiAdvanced().AdvancedCurrentFormId != tab.page->form_id;

  if (bool& stale = MyFavorites().MyFavTabStale) {
    stale = false;
    GuiAdvanced().AdvancedFavTabDepth = 0;
    GuiItemNode& body = *GuiItemFindById(page, kAdvancedPageBody);
    GuiItemTreeDetachControls(&body);
    GuiItemRemoveChildren(body);
    MyFavTabBuildRows(body);
    body.Request(Pending::kRecreate);
    // The rows of the tab are its own page, not pages reached from it.
    tab.data.index = page->item.page->page_id;
  }
  GuiScreens().GuiMainScreenItem = &tab;
  AdvancedModeShowPage(tab.data.index);
  if (changes_form && !GuiAdvanced().AdvancedTabSelecting && SetupWantsScrollReset())
    AdvancedModeResetScroll();
}
