// Builds the forms tables from the compiled setup data and the formsets in the HII database.
#pragma once

#include "engine/forms/forms_engine.h"
#include "engine/forms/records.h"

// Binds the compiled pages to their live formsets, parses every other formset and starts watching
// the HII database. A formset that cannot be parsed is left out.
[[nodiscard]] EFI_STATUS HiiLoadAllFormSets();

// Drops all that was loaded and fills the tables from CompiledSetupData() again. Pointers to
// records die here.
void SetupTablesReset();

// The help string that a live formset declares, or 0.
uint16_t FormSetGetHelpId(EFI_HII_HANDLE handle);
// Whether the handle's formset is loaded and has not been withdrawn.
bool FormSetIsLive(EFI_HII_HANDLE handle);
