// The form packages in the HII database, and the engine's copies of them.
#pragma once

#include <deque>
#include <optional>

#include "engine/forms/forms_engine.h"
#include "engine/forms/ifr/formset_package.h"

FormSetPackage* FormSetPackageFind(EFI_HII_HANDLE handle);

std::vector<EFI_HII_HANDLE> HiiListAllHandles();

// The first form package of a package list, unchecked but for its beginning with a formset.
std::optional<Bytes> HiiGetFormPackage(EFI_HII_HANDLE handle);

// Fills FormSetPackages from the handles given to SendForm, or else from the whole database.
void HiiCollectFormHandles();
