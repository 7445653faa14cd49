// My Favorite: the questions that the user has collected, and the tab that shows them.
#pragma once

#include "gui/setup/tree/item_tree.h"

// Holds 1 once the user has deleted all favourites, so that the defaults do not come back.
inline constexpr char16_t kCheckFavDelAllName[] = u"CheckFavDelAll";
inline constexpr char16_t kMyFavName[] = u"MyFav";
inline constexpr EFI_GUID kMyFavGuid = "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"_guid;

void MyFavAddDefaults();
void MyFavLoad();
// Stores the list, if there is one.
void MyFavSave();

// The button in the top bar of Advanced Mode, and the handler of the My Favorites tab.
void MyFavButton(GuiItem& button);
void MyFavButtonHover(GuiItem& button, bool entered);
void MyFavTabActivate(GuiItem& tab);
