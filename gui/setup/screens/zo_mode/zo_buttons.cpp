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

void ZoMode::ZoFaqButton(const ItemAction& action) { GuiServeFaqBox(ZoFaqRoot, action); }

namespace zo {

void ZoLanguageButton(GuiItem& button, const ItemAction& action) {
  AdvancedLanguageButton(button, action);
}

void ZoLedButton(GuiItem& button, const ItemAction& action) { AdvancedLedButton(button, action); }

}  // namespace zo
