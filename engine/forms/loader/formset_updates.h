// Applies the coming and going of formsets to the tables, the variable cache and the front end.
#pragma once

#include "engine/forms/ifr/formset_package.h"

// Parses a package into the tables and notes whether it counts in DynamicPageCount.
void FormSetParse(FormSetPackage& package);

// What follows every parse: both steps below.
void SetupTablesFinish();
// Resolves the links between formsets, now that every page that they may lead to is in the table.
void PageTableFinish();
// Gives each cache list that exists an entry for every variable, keeping the values that it holds.
void VariableTableFinish();

// Counts the other drivers' formsets and stores the count for the list that shows them.
void DynamicPageCountUpdate();

// Loads the formset of a handle, which may have had one before.
void DynamicFormSetAdd(EFI_HII_HANDLE handle, Bytes package);

// Withdraws the formset of a handle. The update stays open for a replacement to arrive.
void DynamicFormSetRemove(EFI_HII_HANDLE handle);

// Closes an open update: the formset is gone for good. EFI_UNSUPPORTED without tables.
EFI_STATUS FormSetUpdateFinish();

// Whether an open update has left the user on a page that is gone.
bool FormSetUpdateHoldsScreen();

// Forgets an open update, when the tables are reset.
void FormSetUpdateAbandon();

// Reads the variables that were added since the table had `previous_count`, has the front end
// build the handle's pages, and brings back the page that was on screen.
void VarCacheReloadForHandle(EFI_HII_HANDLE handle, size_t previous_count);
