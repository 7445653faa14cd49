// The ZO Flash tool is not in this tree yet: opening it does nothing.
#include "gui/setup/flash_tool.h"

void ZoFlashStart() {}
