#include "engine/front_end.h"
#include "gui/setup/flash_tool.h"

void MenuZoFlash() { ZoFlashStart(); }
