#pragma once

#include "engine/forms/ifr/formset_package.h"

// Adds the variables, pages and controls of a formset to the tables, and a link to the root page.
// EFI_ABORTED for a formset that is not to be listed in setup: one of a foreign class, of which
// nothing is added, or the driver-health formset, whose pages are.
EFI_STATUS IfrParseFormSet(FormSetPackage& package);
