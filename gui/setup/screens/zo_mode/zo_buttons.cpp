#include "gui/setup/screens/zo_mode/zo_buttons.h"

#include "engine/front_end.h"
#include "gui/setup/hot_keys.h"
#include "gui/setup/screen_stack.h"
#include "gui/setup/screens/advanced/advanced_mode.h"
#include "gui/setup/screens/zo_mode.h"

namespace zo {
namespace {

GuiItemNode* ZoFaqRoot = nullptr;

}  // namespace

void ZoFaqBuild() { GuiFaqBoxBuild(ZoFaqRoot); }

void ZoDefaultButton() {
  if (GuiIsCurrentScreen(GuiAdvanced().AdvancedRoot) || GuiIsCurrentScreen(ZoRoot))
    MenuLoadOptimizedDefaults();
}

void ZoSaveExitButton() { HotKeySave(); }

void ZoFaqButton(GuiItem&, const ItemAction& action) { GuiServeFaqBox(ZoFaqRoot, action); }

void ZoLanguageButton(GuiItem& button, const ItemAction& action) {
  AdvancedLanguageButton(button, action);
}

void ZoLedButton(GuiItem& button, const ItemAction& action) { AdvancedLedButton(button, action); }

}  // namespace zo
