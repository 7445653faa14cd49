// The setup actions that replace the whole variable cache.
#pragma once

#include "engine/core/variables/var_cache.h"

// Signalled when the cache has been rebuilt from storage, and when it has taken the defaults.
inline constexpr EFI_GUID kChangesDiscardedEventGuid = "AD138458-C1BF-4D2A-A806-6DFDA004024F"_guid;
inline constexpr EFI_GUID kDefaultsLoadedEventGuid = "855FBEB3-0535-4A69-9B6C-2A90E5739707"_guid;

// Throws every edit away. With `confirm` the user is asked first; a refusal is EFI_ABORTED.
EFI_STATUS SetupDiscardChanges(bool confirm = false);

// Asks whether to quit without saving, and discards if so. Returns whether it did.
bool SetupDiscardChangesConfirm();

// Gives every question its value from `defaults`, except the language and the passwords.
void SetupLoadDefaults(const VarCacheList& defaults, bool confirm = false);

// Runs HOOK_LOAD_OPTIMAL_DEFAULTS.
void HookLoadOptimalDefaults(const VarCacheList& defaults, bool confirm = false);
