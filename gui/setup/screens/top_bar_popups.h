// The popups that open from the top bars. Each is built anew when it opens.
#pragma once

#include "gui/setup/tree/item_tree.h"

inline GuiItemNode* LanguagePopupRoot = nullptr;
inline GuiItemNode* LedPopupRoot = nullptr;
inline GuiItemNode* DateTimePopupRoot = nullptr;

void LanguagePopupOpen();
void LedPopupOpen();
void DateTimePopupOpen();
