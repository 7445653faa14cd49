// The manufacturing and standard default lists, and the user's own defaults.
#pragma once

#include <string>

#include "engine/core/variables/var_cache.h"

struct ControlRecord;

// Whether defaults apply to a control: it is a question with storage, and not a password.
bool ControlTakesDefaults(const ControlRecord& control);

// Builds both default lists: storage, overlaid by the questions' defaults, overlaid by the images
// in the variables StdDefaults and MfgDefaults.
[[nodiscard]] EFI_STATUS VarBuildDefaultLists();

// Writes the defaults of one page's questions into both lists, for variables from `first` on.
void PageApplyControlDefaults(uint32_t page_id, VarIndex first);

// Builds the default lists and gives them the platform's default boot orders.
[[nodiscard]] EFI_STATUS VarLoadBootDefaults();

// The groups of a default LegacyDevOrder, arranged like those of the current one; empty when the
// two cannot be compared.
Bytes LegacyDevOrderMergeDefault(ByteView defaults);

// Stores the current values, without any password, as the user's defaults.
EFI_STATUS VarCacheTakeSnapshot();

// Copies the user's defaults into the current cache. The passwords stay as they are.
void VarCacheRestoreSnapshot();
