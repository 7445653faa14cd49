// The boot menu that F8 opens at power-on.
#pragma once

// Boots the chosen entry and, should that return, every other enabled one.
void BbsPopupBootSelected();
