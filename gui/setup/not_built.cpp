// Screens and popups of the graphical setup that are declared and called but are not in this tree
// yet. Until each comes with files of its own, it shows nothing and answers EFI_UNSUPPORTED, so
// that Advanced Mode runs without it: the hot keys and buttons that would open it do nothing.
#include "engine/front_end.h"
#include "gui/setup/board/xifan_page.h"
#include "gui/setup/dialogs/password_popup.h"
#include "gui/setup/dialogs/profile_page.h"
#include "gui/setup/dialogs/text_input.h"
#include "gui/setup/overlay.h"
#include "gui/setup/screens/top_bar_popups.h"
#include "gui/setup/screens/zo_mode.h"

// Hot keys and menu entries.
void HotKeyFanControl() {}
void HotKeyBootMenu() {}
void MenuZoFlash() {}

// ZO Mode: without the dashboard, setup stays in Advanced Mode.
void ZoModeBuild() {}
void ZoModeShow() {}
void ZoModeLeave() {}
void ZoModeBootOrderCommit() {}
void ZoModeDefaultsLoaded() {}

// The clock popup, and the XiFan page.
void DateTimePopupOpen() {}
void XiFanPageOpen(GuiItem&, const ItemAction&) {}

// The password popup and the text popup: nothing is edited, so every value stays as it was.
void PasswordPopupBuild() {}
void PasswordPopupBind(ControlRecord& question) { PasswordPopupQuestion = &question; }
void PasswordPopupTypeChar(GuiItem&, char16_t, ActionCode) {}
void GuiTextInputPopup(EFI_HII_HANDLE, StringId, StringId, std::u16string&, uint16_t) {}

// User profiles.

// The hosted overlay: no window is ever attached.
