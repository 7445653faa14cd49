// The popups that open from the top bars. Each is built anew when it opens.
#pragma once

#include "gui/setup/tree/item_tree.h"

// Their roots while setup runs.
struct TopBarPopups {
  // Build a popup's tree from its table and bind its list; the popup that was there is freed
  // first by whoever opens it.
  void LanguagePopupBuild();
  void LedPopupBuild();

  GuiItemNode* LanguagePopupRoot = nullptr;
  GuiItemNode* LedPopupRoot = nullptr;
};

// The popups of the setup that runs; only while it runs.
TopBarPopups& GuiTopBarPopups();

void LanguagePopupOpen();
void LedPopupOpen();
void DateTimePopupOpen();
// The clock popup, once it has been opened.
GuiItemNode* ClockPopupRoot();
