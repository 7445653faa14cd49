// What ZO Mode's own buttons on its top bar and bottom bar do, and its FAQ box.
#pragma once

#include "gui/setup/tree/item.h"

namespace zo {

void ZoDefaultButton();
void ZoSaveExitButton();
void ZoFaqButton(GuiItem& button, const ItemAction& action);
void ZoLanguageButton(GuiItem& button, const ItemAction& action);
void ZoLedButton(GuiItem& button, const ItemAction& action);

void ZoFaqBuild();

}  // namespace zo
