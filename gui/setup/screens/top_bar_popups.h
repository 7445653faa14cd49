// The popups that open from the top bars. Each is built anew when it opens.
#pragma once

#include "gui/setup/tree/item_tree.h"

inline GuiItemNode* LanguagePopupRoot = nullptr;
inline GuiItemNode* LedPopupRoot = nullptr;

void LanguagePopupOpen();
void LedPopupOpen();
void DateTimePopupOpen();
// The clock popup, once it has been opened.
GuiItemNode* ClockPopupRoot();
