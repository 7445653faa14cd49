// The top bar's buttons of ZO Mode that do what Advanced Mode's do, with their popups placed under
// ZO Mode's own buttons.
#pragma once

#include "gui/setup/tree/item.h"

namespace zo {

void ZoLanguageButton(GuiItem& button);
void ZoLedButton(GuiItem& button);

}  // namespace zo
