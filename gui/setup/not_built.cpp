// Screens and popups of the graphical setup that are declared and called but are not in this tree
// yet. Until each comes with files of its own, it shows nothing and answers EFI_UNSUPPORTED, so
// that Advanced Mode runs without it: the hot keys and buttons that would open it do nothing.
#include "engine/front_end.h"
#include "gui/setup/board/xifan_page.h"
#include "gui/setup/dialogs/profile_page.h"
#include "gui/setup/overlay.h"
#include "gui/setup/screens/front_page.h"
#include "gui/setup/screens/my_favorite.h"
#include "gui/setup/screens/top_bar_popups.h"
#include "gui/setup/screens/zo_mode.h"

// Hot keys and menu entries.
void HotKeyMyFavorite() {}
void HotKeyLedPopup() {}
void SearchOpen() {}

// The front page and its boot screens.
void FrontPageBuild() {}
void BootOrderPageBuild() {}
void BbsMenuPageBuild() {}
void FrontPageSaveLayoutOrder() {}

// My Favorite.
void MyFavAddDefaults() {}
void MyFavLoad() {}
void MyFavSave() {}
void MyFavButton(GuiItem&, const ItemAction&) {}
void MyFavTabActivate(GuiItem&) {}

// Popups of the top bars.
void LanguagePopupOpen() {}
void LedPopupOpen() {}

// User profiles.
void ProfilePageBuild(UserProfileCallback) {}

// The hosted overlay: no window is ever attached.
EFI_STATUS OverlayAttach() { return EFI_UNSUPPORTED; }
void OverlayShow() {}
void OverlayHide() {}
EFI_STATUS OverlayToggle() { return EFI_UNSUPPORTED; }
bool OverlayHitTest(int32_t, int32_t) { return false; }
