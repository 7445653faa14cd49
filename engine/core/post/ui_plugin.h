// The platform's optional replacement for the engine's POST dialogs and password prompt.
#pragma once

#include "platform/vendor/ui_plugin.h"

// Finds the plug-in and shares the engine's state with it.
EFI_STATUS UiPluginConnect();
