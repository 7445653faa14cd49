// What ZO Mode's own buttons on its bottom bar do, and its FAQ box.

#include "gui/setup/screens/zo_mode/zo_buttons.h"

#include "engine/front_end.h"
#include "gui/setup/hot_keys.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/screens/advanced/advanced_mode.h"
#include "gui/setup/screens/zo_mode/zo_mode_screen.h"

void ZoMode::ZoFaqBuild() { GuiFaqBoxBuild(ZoFaqRoot); }

void ZoMode::ZoDefaultButton() {
  if (GuiIsCurrentScreen(GuiAdvanced().AdvancedRoot) || GuiIsCurrentScreen(ZoRoot))
    MenuLoadOptimizedDefaults();
}

void ZoMode::ZoSaveExitButton() { HotKeySave(); }

void ZoMode::ZoFaqButton(bool shown) { GuiServeFaqBox(ZoFaqRoot, shown); }

namespace zo {

void ZoLanguageButton(GuiItem& button) { AdvancedLanguageButton(button); }

void ZoLedButton(GuiItem& button) { AdvancedLedButton(button); }

}  // namespace zo
