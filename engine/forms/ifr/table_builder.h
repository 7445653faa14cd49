// Adding records to the forms tables, and giving their slots back.
#pragma once

#include <span>

#include "engine/forms/forms_engine.h"
#include "engine/forms/records.h"

bool FormSetIsStatic(const EFI_GUID& guid);

// Empties all tables.
void SetupTablesClear();

// Both return the record's index; find-or-add reuses that of an equal record.
uint16_t FormSetRecordAppend(const FormSetRecord& record);
uint16_t FormSetRecordFindOrAdd(const FormSetRecord& record);
uint32_t VariableTableAppend(VariableRecord variable);

// A new page at the end of the table; null when the page ids have run out.
PageRecord* PageTableAppend();
// The emptied slot of a page that this form had before its formset went away, or null. Keeping the
// page id keeps every link to the page, and its place in the list of drivers.
PageRecord* PageReuseWithdrawnSlot(const EFI_GUID& formset, uint16_t form_id);
// Empties a page's slot for the page that takes it: its controls are released and only its page id
// stays, so the controls that the parser adds next take that id, and links to it need no change.
void PageOverwriteSlot(PageRecord& slot);

// Stores a control, in the slot of a released one when there is any.
ControlRecord& ControlTableAppend(ControlRecord control);
// Stores a control as the next of a page.
ControlRecord& PageAppendEntry(PageRecord& page, ControlRecord control);

// Takes the controls off these pages. A user interface may still point at them, so they stay
// readable, without a handle, until their slots are used again: in the same order, so that an
// unchanged form finds its controls where they were.
void PagesReleaseControls(std::span<PageRecord* const> pages);

// Puts a link to `target` on the root page. With a prompt, the link has an opcode of its own.
void RootPageAddLink(const PageRecord& target, uint16_t prompt = 0);
void RootPageWithdrawLinks(EFI_HII_HANDLE handle);
// Makes a link of the root page lead into a formset.
void RootLinkBind(ControlRecord& link, EFI_HII_HANDLE handle, uint16_t prompt, uint16_t help);
