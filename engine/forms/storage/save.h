// Writing edits back to storage, and taking them back.
#pragma once

#include "engine/forms/records.h"

// Whether the cache holds a variable in another form than storage does: the language and the three
// orders. Only their own save paths can convert them.
bool VarHasEditedForm(uint32_t index);

// Writes every variable, the boot and driver options included. EFI_ABORTED when a no-submit check
// refuses (its message has been shown); otherwise the first write error that lost a change, after
// all the other variables were tried.
[[nodiscard]] EFI_STATUS SaveAllSetupVariables();

// Save, or read from storage again, the questions of a page and of all that its links lead to.
// Each walk has its own set of visited pages.
EFI_STATUS PageTreeSaveValues(PageId page_id);
EFI_STATUS PageTreeReloadValues(PageId page_id);
