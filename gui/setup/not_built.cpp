// Screens and popups of the graphical setup that are declared and called but are not in this tree
// yet. Until each comes with files of its own, it shows nothing and answers EFI_UNSUPPORTED, so
// that Advanced Mode runs without it: the hot keys and buttons that would open it do nothing.
#include "engine/front_end.h"
#include "gui/setup/board/xifan_page.h"
#include "gui/setup/dialogs/profile_page.h"
#include "gui/setup/overlay.h"
#include "gui/setup/screens/front_page.h"
#include "gui/setup/screens/top_bar_popups.h"
#include "gui/setup/screens/zo_mode.h"

// The front page and its boot screens.
void FrontPageBuild() {}
void BootOrderPageBuild() {}
void BbsMenuPageBuild() {}
void FrontPageSaveLayoutOrder() {}
